// MainMenuView: the main menu's screen: sign-in buttons, the identity service's web view, version, update panel.
#pragma once

#include "main_menu/IMainMenuPresenter.h"
#include "main_menu/IMainMenuView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "platform/services/IWebViewFactory.h"
#include "platform/ui/Text.h"
#include "shell/BaseView.h"

#include <memory>

namespace Runeholm::UI::MainMenu {

// The scene object that owns the sign-in page; destroying it closes the page for good.
class WebViewHost final : public Platform::Engine::Component {
public:
    std::unique_ptr<Platform::Services::IWebView> View;

    // A copy has no page of its own.
    std::unique_ptr<Platform::Engine::Component> Clone() const override { return std::make_unique<WebViewHost>(); }

protected:
    void OnDestroy() override { View.reset(); }
};

// The presenter (and the web view factory) come from the scene scope before the view wakes. The
// layout sets the references; the buttons call the operations below.
class MainMenuView final : public Platform::Engine::Cloneable<MainMenuView, ::UI::BaseView>,
                           public IMainMenuView,
                           public Platform::Di::IInjectable {
public:
    static constexpr char const* WebViewObjectName = "WebViewObject";
    static constexpr int WebViewTopMargin = 140;

    IMainMenuPresenter* _presenter = nullptr;
    Platform::Services::IWebViewFactory* _webViewFactory = nullptr;
    Platform::Engine::Ref<Platform::Engine::GameObject> _appleButton;
    Platform::Engine::Ref<Platform::Engine::GameObject> _velmiraButton;
    Platform::Engine::Ref<Platform::Engine::GameObject> _closeWebViewButton;
    Platform::Engine::Ref<Platform::Ui::Text> _appVersion;
    Platform::Engine::Ref<Platform::Engine::GameObject> _updateAppView;
    Platform::Engine::Ref<Platform::Engine::GameObject> _webViewObject;

    void Inject(Platform::Di::Container& container) override;

    void WebViewLoadUrl(std::string url) override;
    void CloseVelmiraWebView() override;
    void SetAppVersion(std::string value) override;
    void ShowUpdateAppView() override;
    void PressVelmiraSignIn() override;

    void SignInWithApple();
    void SignInWithGoogle();
    void SignInWithVelmira();
    void CloseWebView();
    void GoToAppPage();

    // The page now shown, if any.
    Platform::Services::IWebView* WebView() const;

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update(double dt) override;
};

} // namespace Runeholm::UI::MainMenu
