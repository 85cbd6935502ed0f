// The main menu as a player meets it: two sign-in buttons (no Apple on the desktop) apart from
// each other, nothing over them once the start-up has answered, and a tap on the identity
// service's button opens the sign-in page with its close button.
#include "app/GameClient.h"

#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "main_menu/MainMenuView.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shell/ErrorManager.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace {

// A web page that loads nothing and only remembers its visibility, so that code asking for it gets
// back what it last set.
struct NoPage final : Platform::Services::IWebView {
    void LoadUrl(std::string const&) override { }
    void ClearCookies() override { }
    void SetMargins(int, int, int, int) override { }
    void SetVisibility(bool visible) override { shown = visible; }
    bool GetVisibility() const override { return shown; }
    bool shown = false;
};

// Hands out empty pages and counts them, which lets the test see that a tap led to a page being
// created without a real browser.
struct CountingFactory final : Platform::Services::IWebViewFactory {
    int created = 0;
    std::unique_ptr<Platform::Services::IWebView> Create(Platform::Services::WebViewOptions, Platform::Services::WebViewCallbacks) override
    {
        ++created;
        return std::make_unique<NoPage>();
    }
};

} // namespace

// Starts the client against a refusing server, clears the popup that follows, then checks the
// buttons' rectangles and sends a tap through the same input path as a real pointer.
TEST(MainMenuScreen, TheSignInButtonsStandApartUncoveredAndATapOpensTheSignInPage)
{
    // A server that refuses: the start-up's one request ends at once, in an error popup.
    auto& settings = Data::DeploymentSettings::Current();
    // The addresses are set before the client exists, since its start-up request reads them.
    settings.Set(Data::DeploymentSettings::API_BASE_URL, "http://127.0.0.1:9");
    settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, "http://127.0.0.1:9/identity");
    Data::EnvironmentConst::Reset();

    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Runeholm::App::GameClient client;
    auto factory = std::make_unique<CountingFactory>();
    // Ownership moves to the client on the next line, so this plain pointer is kept to read the
    // count. It is valid only while the client holds the factory.
    auto* pages = factory.get();
    client.UseWebViewFactory(std::move(factory));
    auto& engine = client.GetEngine();
    Platform::Sdl::HeadlessRenderer renderer;
    Platform::Ui::UiSystem ui(engine, renderer);
    Platform::Engine::HeadlessRunner runner(engine);
    client.Start();
    runner.RunFrames(1);
    auto* errors = UI::ErrorManager::Instance();
    ASSERT_NE(errors, nullptr);
    // Frames run until the error popup is active, with a short wait for network completions in
    // each round and a limit on the whole wait.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            dispatcher.WaitForWork(std::chrono::milliseconds(1));
            return errors->ErrorObj->ActiveSelf();
        },
        10000));
    // The shared popups speak the player's language too.
    auto* close = errors->ErrorObj->Find("Window/Close/Text");
    ASSERT_NE(close, nullptr);
    // The expected text goes through the same phrase lookup as the label, so the check holds for
    // whichever language is set.
    EXPECT_EQ(close->GetComponent<Platform::Ui::Text>()->GetText(), UI::Settings::GetTranslatedPhraseIfPossible("Закрыть"));
    // The popup lies over the menu and would take the tap meant for the button. The frame after it
    // lets the change take effect before the rectangles are read.
    errors->ErrorObj->SetActive(false);
    runner.RunFrames(1);

    auto* menu = engine.SceneRoots().front();
    ASSERT_EQ(menu->Name(), "MainMenu");
    EXPECT_FALSE(menu->Find("LoginButtons/AppleButton")->ActiveSelf());
    auto const google = Platform::Ui::RectTransform::Of(*menu->Find("LoginButtons/GoogleButton"))->WorldRect();
    auto const velmira = Platform::Ui::RectTransform::Of(*menu->Find("LoginButtons/VelmiraButton"))->WorldRect();
    // Y grows upwards on the canvas, so Google's lower edge must be at or above the other button's
    // upper edge. With the lower button at Y 100 and 80 high, YMax is 180 and Google's Y must be
    // at least 180.
    EXPECT_GE(google.Y, velmira.YMax()) << "Google above the identity service, not overlapping";
    auto const canvas = ui.CanvasSize();
    for (auto const& button : { google, velmira })
        EXPECT_TRUE(button.X >= 0 && button.Y >= 0 && button.XMax() <= canvas.X && button.YMax() <= canvas.Y);

    // Rectangles are in canvas units while input arrives in screen points, so the centre is
    // converted first.
    Platform::Ui::Vector2 const centre = ui.CanvasToScreen(velmira.Center());
    // Press and release at the same point make one tap, and the frame afterwards lets its effects
    // show.
    ui.Dispatch({ Platform::Ui::InputKind::PointerDown, 0, centre });
    ui.Dispatch({ Platform::Ui::InputKind::PointerUp, 0, centre });
    runner.RunFrames(1);
    EXPECT_EQ(pages->created, 1);
    EXPECT_TRUE(menu->Find("CloseWebViewButton")->ActiveSelf());

    // Ends the scene while the renderer, the UI system and the runner still exist; as locals
    // declared after the client they are destroyed before it.
    engine.Shutdown();
    Data::EnvironmentConst::Reset();
}
