// MainMenuView: forwarding the screen's steps and buttons to the presenter, and the web view's life.
#include "main_menu/MainMenuView.h"

#include "core/Constants.h"
#include "core/CustomLogger.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "shell/Settings.h"

namespace Runeholm::UI::MainMenu {

using Platform::Engine::GameObject;

// Passes the screen's lifecycle steps and button presses to the presenter, and owns the page used
// for the Velmira sign-in. A press of that button builds the page when there is none, shows it and
// tells the presenter, which can then load an address through WebViewLoadUrl; addresses the page
// loads or fails to load go back to the presenter. Inject has to run before Awake, since without a
// presenter the forwarding methods do nothing.
void MainMenuView::Inject(Platform::Di::Container& container)
{
    _presenter = &container.Resolve<IMainMenuPresenter>();
    _webViewFactory = container.TryResolve<Platform::Services::IWebViewFactory>();
}

void MainMenuView::Awake()
{
    // The presenter goes first, so both buttons end up hidden after Awake whatever it did to them.
    if (_presenter)
        _presenter->OnAwake();
    if (auto* apple = _appleButton.Get())
        apple->SetActive(false);
    if (auto* close = _closeWebViewButton.Get())
        close->SetActive(false);
}

void MainMenuView::Start()
{
    // The layout's texts are phrase keys.
    if (auto* settings = ::UI::Settings::instance())
        settings->TranslateAllChildren(GetGameObject());
    if (_presenter)
        _presenter->OnStart();
}

void MainMenuView::Update(double)
{
    if (_presenter)
        _presenter->OnUpdate();
}

void MainMenuView::SignInWithApple()
{
    if (_presenter)
        _presenter->SingInWithApple();
}

void MainMenuView::SignInWithGoogle()
{
    if (_presenter)
        _presenter->SingInWithGoogle();
}

void MainMenuView::SignInWithVelmira()
{
    if (!_presenter)
        return;
    if (!WebView()) {
        if (!_webViewFactory) {
            ShowError("No web view on this platform", "");
            return;
        }
        auto& object = GetEngine().CreateObject(WebViewObjectName);
        auto& host = object.AddComponent<WebViewHost>();
        _webViewObject = &object;
        // The callbacks hold a bare presenter pointer, so the presenter has to outlive the page. A
        // failed load is reported by its address like a finished one, its error text dropped, so a
        // redirect that cannot be displayed still reaches the presenter.
        auto* presenter = _presenter;
        Platform::Services::WebViewCallbacks callbacks;
        callbacks.pageLoaded = [presenter](std::string const& url) { presenter->VelmiraWebViewRedirect(url); };
        callbacks.pageError = [presenter](std::string const& url, std::string const&) { presenter->VelmiraWebViewRedirect(url); };
        try {
            host.View = _webViewFactory->Create(
                Platform::Services::WebViewOptions { .transparent = false, .zoom = true, .userAgent = {} }, std::move(callbacks));
        } catch (std::exception const& error) {
            // Drops the host object that got no page, so the next press starts again from a new
            // one.
            GetEngine().Destroy(object);
            _webViewObject = nullptr;
            ShowError(error.what(), "");
            return;
        }
    }
    auto* view = WebView();
    // Runs for a reused page too, so a new sign-in does not start with cookies left by the
    // previous one.
    view->ClearCookies();
    view->SetMargins(0, WebViewTopMargin, 0, 0);
    view->SetVisibility(true);
    if (auto* close = _closeWebViewButton.Get())
        close->SetActive(true);
    // Comes last because WebViewLoadUrl ignores an address while no page exists.
    _presenter->VelmiraWebViewPresented();
}

void MainMenuView::WebViewLoadUrl(std::string url)
{
    if (auto* view = WebView())
        view->LoadUrl(url);
}

void MainMenuView::CloseWebView()
{
    auto* object = _webViewObject.Get();
    // A second close ends here, so callers need not know whether a page is open.
    if (!object || object->IsDestroyed())
        return;
    if (auto* close = _closeWebViewButton.Get())
        close->SetActive(false);
    // The page goes now; its object at the end of the frame.
    if (auto* host = object->GetComponent<WebViewHost>())
        host->View.reset();
    GetEngine().Destroy(*object);
    _webViewObject = nullptr;
}

void MainMenuView::CloseVelmiraWebView()
{
    CloseWebView();
}

void MainMenuView::SetAppVersion(std::string value)
{
    if (auto* text = _appVersion.Get())
        text->SetText(std::move(value));
}

void MainMenuView::ShowUpdateAppView()
{
    if (auto* panel = _updateAppView.Get())
        panel->SetActive(true);
}

void MainMenuView::PressVelmiraSignIn()
{
    // Goes through the button's own click handlers, and only while the button is active in the
    // hierarchy; otherwise it logs a warning and starts nothing.
    auto* object = _velmiraButton.Get();
    auto* button = object ? object->GetComponent<Platform::Ui::Button>() : nullptr;
    if (!button || !object->ActiveInHierarchy()) {
        LoggerUtils::CustomLogger::LogWarning("No sign-in button to press");
        return;
    }
    button->OnClick.Invoke();
}

void MainMenuView::GoToAppPage()
{
    auto* ui = Platform::Ui::UiSystem::Current();
    if (ui && ui->Shell())
        ui->Shell()->OpenUrl(::Data::Constants::AndroidAppPageUrl());
    else
        LoggerUtils::CustomLogger::LogWarning("No system browser to open " + ::Data::Constants::AndroidAppPageUrl());
}

Platform::Services::IWebView* MainMenuView::WebView() const
{
    // Null covers three cases: no object, one already destroyed, and a host whose page was reset.
    auto* object = _webViewObject.Get();
    if (!object || object->IsDestroyed())
        return nullptr;
    auto* host = object->GetComponent<WebViewHost>();
    return host ? host->View.get() : nullptr;
}

void MainMenuView::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(_appleButton);
    map.Remap(_velmiraButton);
    map.Remap(_closeWebViewButton);
    map.Remap(_appVersion);
    map.Remap(_updateAppView);
    map.Remap(_webViewObject);
}

} // namespace Runeholm::UI::MainMenu
