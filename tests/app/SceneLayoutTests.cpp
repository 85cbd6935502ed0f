// Every scene and screen so far, at a tall phone's, a squarish and a wide window's size, through
// the layout check: no overlapping widgets, nothing drawn outside the window, no text too big for
// its box. A screen added later joins the table of its scene here.
#include "app/CitySceneBuilder.h"
#include "app/CitySceneInstaller.h"
#include "app/GallerySceneBuilder.h"
#include "app/GameClient.h"
#include "app/SharedSceneObjects.h"

#include "CityServices.h"

#include "api/IHttpResponseHandler.h"
#include "city/ProfileScreenView.h"
#include "city/ProfileView.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "main_menu/DateTimeText.h"
#include "main_menu/LoginButtonsController.h"
#include "main_menu/MaintenanceModelWrapper.h"
#include "main_menu/MaintenanceScreenView.h"
#include "platform/di/SceneScopes.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/net/http/HttpClient.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiSystem.h"
#include "shell/ErrorManager.h"
#include "shell/GameState.h"
#include "shell/InfoManager.h"
#include "shell/DiContainerExtensions.h"
#include "shell/ViewManager.h"
#include "support/ScriptedHttpServer.h"
#include "ui_kit/PaintedArt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace Platform;
using TestSupport::ScriptedHttpServer;
namespace fs = std::filesystem;

namespace {

// A window size with the name that a failure's trace shows for it.
struct WindowSize {
    char const* name;
    Ui::Vector2 pixels;
};

// Portrait 9:16, about 8:7 and landscape 16:9.
constexpr WindowSize Sizes[] = { { "540x960", { 540, 960 } }, { "800x700", { 800, 700 } }, { "1280x720", { 1280, 720 } } };

// A page without a browser, so that the sign-in flow has something to hold; it keeps only the
// visibility flag.
struct NoPage final : Services::IWebView {
    void LoadUrl(std::string const&) override { }
    void ClearCookies() override { }
    void SetMargins(int, int, int, int) override { }
    void SetVisibility(bool visible) override { shown = visible; }
    bool GetVisibility() const override { return shown; }
    bool shown = false;
};

// Makes a new empty page for each request, and the caller owns it.
struct NoPages final : Services::IWebViewFactory {
    std::unique_ptr<Services::IWebView> Create(Services::WebViewOptions, Services::WebViewCallbacks) override
    {
        return std::make_unique<NoPage>();
    }
};

// Lets any response pass, for the case that builds the City without the client.
struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Net::HttpResponseMessage const&) override { }
};

// Puts each finding on its own indented line for the failure message. An empty list gives an empty
// string.
std::string Joined(std::vector<std::string> const& lines)
{
    std::string all;
    for (auto const& line : lines)
        all += "  " + line + "\n";
    return all;
}

// The findings that name an object under `path` (a popup's case leaves the screen beneath it to
// that screen's own case).
std::vector<std::string> Naming(std::vector<std::string> const& findings, std::string const& path)
{
    // A plain substring match that keeps the findings' order. Callers pass a path ending in a
    // slash, so \"ShellOverlay/\" keeps findings about objects below the overlay and drops those
    // that do not mention them.
    std::vector<std::string> kept;
    for (auto const& finding : findings)
        if (finding.find(path) != std::string::npos)
            kept.push_back(finding);
    return kept;
}

// Fails with the whole list of findings instead of the first one, so that a layout can be
// corrected in one go.
void ExpectClean(std::vector<std::string> const& findings)
{
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << Joined(findings);
}

// Converts a moment relative to now into ticks: the ticks at the Unix epoch plus the Unix time,
// shifted by the given seconds, times the ticks per second. A negative argument gives the past, so
// -600 is ten minutes ago. The sum is made in 64 bits because tick counts do not fit in 32.
std::int64_t TicksFromNow(std::int64_t seconds)
{
    return Runeholm::UI::MainMenu::DateTimeText::UnixEpochTicks
        + (static_cast<std::int64_t>(std::time(nullptr)) + seconds) * Runeholm::UI::MainMenu::DateTimeText::TicksPerSecond;
}

// Shares the data folder, the server settings and the headless client among the layout cases. A
// case brings a screen up, waits until it shows its final text and passes the findings of
// LayoutCheck to ExpectClean.
class SceneLayout : public ::testing::Test {
protected:
    // The client's stores go to a folder of this process (removed at exit, after their last save).
    static void SetUpTestSuite()
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // The path is static because the exit handler below still reads it after this function has
        // returned.
        static fs::path const folder = fs::temp_directory_path() / ("rh-scene-layout-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Exit handlers and static destructors run in reverse order of registration. Registered
        // here, ahead of the PlayerPrefs call below, the removal comes after the clean-up of
        // anything that is first set up later.
        std::atexit([] { fs::remove_all(folder); });
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        // Must follow the change of XDG_DATA_HOME, so that the preferences are opened in the
        // test's folder. Clearing them gives the cases a known start.
        Engine::PlayerPrefs::Default().DeleteAll();
    }

    // Call it before a Client is made, since the client's start-up request already uses these
    // addresses. EnvironmentConst is reset after the settings change, so that it does not keep
    // values from the earlier address.
    static void UseServer(std::string const& url)
    {
        auto& settings = Data::DeploymentSettings::Current();
        settings.Set(Data::DeploymentSettings::API_BASE_URL, url);
        settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, url + "/identity");
        Data::EnvironmentConst::Reset();
    }

    // The whole client in a headless window of the given size, its first frames run.
    struct Client {
        // The window size has to be known before the first frame, because that frame already lays
        // out the menu.
        explicit Client(Ui::Vector2 pixels)
            : renderer(pixels)
        {
            // The factory is put in place before Start, so that no part of the client can ask for
            // a page earlier.
            client.UseWebViewFactory(std::make_unique<NoPages>());
            client.Start();
            runner.RunFrames(1);
        }
        // The scenes end while the renderer, the UI and the runner still exist, since a
        // destructor's body runs before the members are destroyed.
        ~Client() { client.GetEngine().Shutdown(); }

        // Runs frames until the condition holds or the limit is reached, and returns whether it
        // held. Each round first waits briefly on the shared dispatcher, so that a network
        // completion is handled before the condition is tested.
        bool FramesUntil(std::function<bool()> const& done)
        {
            auto& dispatcher = Async::MainThreadDispatcher::Instance();
            return runner.RunUntil(
                [&] {
                    dispatcher.WaitForWork(std::chrono::milliseconds(1));
                    return done();
                },
                10000);
        }

        // The order of these members matters: the UI takes the client's engine and the renderer,
        // and the runner takes the engine, so both come after what they use.
        Runeholm::App::GameClient client;
        Sdl::HeadlessRenderer renderer;
        Ui::UiSystem ui { client.GetEngine(), renderer };
        Engine::HeadlessRunner runner { client.GetEngine() };
    };

    // Used as a waiting condition from the first frames on, so a manager or popup that is not
    // there yet counts as not shown.
    static bool ErrorShown()
    {
        auto* errors = UI::ErrorManager::Instance();
        return errors && errors->ErrorObj && errors->ErrorObj->ActiveSelf();
    }
};

} // namespace

// The start-up's request refused: the error popup over the menu, then the menu with one, two and
// three sign-in buttons.
TEST_F(SceneLayout, TheMainMenuWithEachNumberOfSignInButtonsAndTheStartUpsErrorPopup)
{
    UseServer("http://127.0.0.1:9");
    for (auto const& size : Sizes) {
        SCOPED_TRACE(size.name);
        // A new client for each size, so that nothing laid out for one window is left in the next.
        Client run(size.pixels);
        ASSERT_TRUE(run.FramesUntil(ErrorShown));
        run.runner.RunFrames(10); // the popup's window settles on its text's size
        {
            SCOPED_TRACE("error popup");
            // Only the popup's own findings count here. The menu beneath it is checked in full
            // further down, once the popup is gone.
            ExpectClean(Naming(Ui::LayoutCheck(run.ui).Run(), "ShellOverlay/"));
        }
        // With the popup hidden, the check over the whole window below sees the menu alone.
        UI::ErrorManager::Instance()->ErrorObj->SetActive(false);
        run.runner.RunFrames(1);

        auto& engine = run.client.GetEngine();
        auto* menu = engine.SceneRoots().front();
        ASSERT_EQ(menu->Name(), "MainMenu");
        auto& apple = *menu->Find("LoginButtons/AppleButton");
        auto& google = *menu->Find("LoginButtons/GoogleButton");
        // One button leaves the identity service's alone, two add Google's and three add Apple's.
        // Apple's is hidden on the desktop, so it is switched on by hand to cover the fullest row.
        for (int buttons : { 1, 2, 3 }) {
            SCOPED_TRACE(std::to_string(buttons) + " sign-in buttons");
            apple.SetActive(buttons == 3);
            google.SetActive(buttons >= 2);
            // Called after the buttons are switched, so that the controller places them for the
            // number now shown; the frame after it brings the new places to the check.
            menu->Find("LoginButtons")->GetComponent<Runeholm::UI::MainMenu::LoginButtonsController>()->Layout();
            run.runner.RunFrames(1);
            ExpectClean(Ui::LayoutCheck(run.ui).Run());
        }
    }
    // The next case chooses its own server, so nothing derived from this address is kept.
    Data::EnvironmentConst::Reset();
}

// The art set's pictures in place of the procedural ones: a painted backdrop covering the window
// and three portraits in the cards, each inside its card.
TEST_F(SceneLayout, TheMainMenuWithPaintedBackdropAndPortraits)
{
    // Gives pictures without reading any file: paths containing \"story/\" get a wide 1280 by 960
    // bitmap and others a 500 by 500 square. The requested size is ignored, so the layout has to
    // fit the pictures by itself.
    struct Paintings final : Ui::IImageFiles {
        std::optional<Ui::Bitmap> Load(fs::path const& path, int, int) override
        {
            bool const landscape = path.string().find("story/") != std::string::npos;
            Ui::Bitmap bitmap;
            bitmap.Width = landscape ? 1280 : 500;
            bitmap.Height = landscape ? 960 : 500;
            // Four bytes per pixel, all with the same value: 1280 x 960 x 4 is 4,915,200 bytes and
            // 500 x 500 x 4 is 1,000,000. The factors are widened before multiplying, so the
            // product is not computed in int.
            bitmap.Pixels.assign(static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height) * 4, 200);
            return bitmap;
        }
    } paintings;
    // Installed before any client starts, so that the menu is built with the pictures. The folder
    // only serves to form paths, because Load opens nothing; the map of which picture goes where
    // comes from the game's own resources.
    ASSERT_TRUE(Runeholm::UiKit::PaintedArt::Install(paintings, fs::temp_directory_path(), *Engine::Resources::LoadText("Art/ArtMap")));
    UseServer("http://127.0.0.1:9");
    for (auto const& size : Sizes) {
        SCOPED_TRACE(size.name);
        Client run(size.pixels);
        ASSERT_TRUE(run.FramesUntil(ErrorShown));
        UI::ErrorManager::Instance()->ErrorObj->SetActive(false);
        run.runner.RunFrames(1);
        auto* menu = run.client.GetEngine().SceneRoots().front();
        ASSERT_EQ(menu->Name(), "MainMenu");
        // Counted over all cards instead of looking at fixed ones, since a comparison adds 1 for a
        // card with a portrait and 0 for one without.
        int portraits = 0;
        auto* cards = menu->Find("Showcase/Cards");
        ASSERT_NE(cards, nullptr);
        for (std::size_t i = 0; i < cards->ChildCount(); ++i)
            portraits += cards->Child(i).Find("Portrait") != nullptr;
        EXPECT_EQ(portraits, 3);
        ExpectClean(Ui::LayoutCheck(run.ui).Run());
    }
    // The installed art outlives the clients and refers to the local paintings object, so it is
    // taken out before that object goes. Later cases then get the procedural pictures again.
    Runeholm::UiKit::PaintedArt::Uninstall();
    Data::EnvironmentConst::Reset();
}

// A running maintenance covers the menu with its screen; a planned one asks for a confirmation.
TEST_F(SceneLayout, TheMaintenanceScreenAndThePlannedMaintenancesConfirmation)
{
    // The server's handler reads this string by reference at each request, so one server plays
    // both situations: the text is changed before a client starts and that client receives it.
    std::string maintenance;
    ScriptedHttpServer server { [&](ScriptedHttpServer::Request const& request) {
        // Only the start of the target is compared, so a query after the path does not matter.
        if (request.Target.starts_with("/api/v1/maintenance/get-info"))
            return ScriptedHttpServer::Reply::Json(R"({"data":)" + maintenance + R"(,"error":null})");
        // Any other request gets a regular error reply with status 404, so that it ends instead of
        // waiting.
        return ScriptedHttpServer::Reply::Json(R"({"data":null,"error":{"code":"not_found","message":"no such endpoint"}})", 404);
    } };
    UseServer(server.BaseUrl());
    for (auto const& size : Sizes) {
        SCOPED_TRACE(size.name);
        {
            SCOPED_TRACE("maintenance screen");
            // A maintenance that began ten minutes ago and ends in two hours, marked as started,
            // which makes the menu show the full screen and not a question.
            maintenance = R"({"NotBefore":)" + std::to_string(TicksFromNow(-600)) + R"(,"NotAfter":)" + std::to_string(TicksFromNow(7200))
                + R"(,"IsStarted":true})";
            Client run(size.pixels);
            // The wait needs three things in turn: a view in the Screen layer, that view being the
            // maintenance screen, and a colon in its description. The colon belongs to a clock
            // time such as 14:30, so checking earlier would measure the template's text.
            ASSERT_TRUE(run.FramesUntil([&] {
                auto* found = run.client.GetEngine().FindWithTag(Runeholm::App::SharedSceneObjects::ViewManagerTag);
                auto& layer = found->GetComponent<UI::ViewManager>()->_layers.at(UI::ViewLayer::Screen);
                auto* screen = layer.IsLayerEmpty() ? nullptr
                                                    : dynamic_cast<Runeholm::UI::MainMenu::MaintenanceScreenView*>(layer.CurrentView.Get());
                // The template's text gives way to the server's end time.
                return screen && screen->_descriptionLabel->GetText().find(':') != std::string::npos;
            }));
            run.runner.RunFrames(2);
            // The screen hangs below the view manager, and what it covers is left out of this
            // check.
            ExpectClean(Naming(Ui::LayoutCheck(run.ui).Run(), "ViewManager/"));
        }
        {
            SCOPED_TRACE("confirmation of a planned maintenance");
            // Starts in 86,400 seconds, a day from now, and lasts 7,200, two hours. It has not
            // started, so the client asks for a confirmation instead of covering the menu.
            maintenance = R"({"NotBefore":)" + std::to_string(TicksFromNow(86400)) + R"(,"NotAfter":)"
                + std::to_string(TicksFromNow(86400 + 7200)) + R"(,"IsStarted":false})";
            Client run(size.pixels);
            // The popup object can exist before it has anything to say, so the wait asks for a
            // non-empty text as well as for the popup being visible in the scene.
            ASSERT_TRUE(run.FramesUntil([&] {
                auto* info = UI::InfoManager::Instance();
                return info && info->_descriptionLabel && !info->_descriptionLabel->GetText().empty()
                    && info->GetGameObject().ActiveInHierarchy();
            }));
            run.runner.RunFrames(2);
            ExpectClean(Naming(Ui::LayoutCheck(run.ui).Run(), "ShellOverlay/"));
            // Confirmed, so that the start-up waiting on it ends with the client.
            UI::InfoManager::Instance()->GetGameObject().SetActive(false);
            // A few frames for the waiting start-up to notice that the popup has closed and to
            // finish before the client is destroyed.
            run.runner.RunFrames(5);
        }
    }
    Data::EnvironmentConst::Reset();
}

// The City as the client builds it over a loaded player: its main screen, its profile screen, then
// the information and error popups its presenter shows over it.
TEST_F(SceneLayout, TheCitysMainAndProfileScreensAndThePopupsOverThem)
{
    for (auto const& size : Sizes) {
        SCOPED_TRACE(size.name);
        auto& dispatcher = Async::MainThreadDispatcher::Instance();
        // The case builds its own engine and scopes in place of the whole client, so that the game
        // state can be filled by hand before the City loads and no server is needed.
        Engine::Engine engine { dispatcher };
        Engine::HeadlessRunner runner { engine };
        Sdl::HeadlessRenderer renderer { size.pixels };
        Ui::UiSystem ui { engine, renderer };
        // The repositories the City binds, never called here.
        Net::HttpClient api;
        NoStatusCheck responses;
        Di::Container project;
        // These instances are locals of the loop body, bound in the project scope, and have to
        // stay alive until the engine is shut down at the end of the round.
        project.Bind<Engine::Engine>().ToInstance(engine);
        project.Bind<Net::HttpClient>().ToInstance(api);
        project.Bind<Runeholm::Data::IHttpResponseHandler>().ToInstance(responses);
        AppTests::CityServices services { "scene-layout" };
        services.BindHub(project);
        services.BindSignOut(project);
        Di::SceneScopes scopes { engine, project };
        Runeholm::Injections::CitySceneInstaller cityInstaller;
        // The main menu is reduced to the shared objects and the game state, which are what the
        // City expects to find from the scene before it.
        engine.RegisterScene("MainMenu", [](Engine::Engine& e) {
            Runeholm::App::SharedSceneObjects::Ensure(e);
            Runeholm::App::SharedSceneObjects::CreateGameState(e);
        });
        engine.RegisterScene("City", [&](Engine::Engine& e) { Runeholm::App::CitySceneBuilder::Build(e, cityInstaller); });
        scopes.SetSceneInstaller("City", [&](Di::Container& scene) { cityInstaller.InstallBindings(scene); });
        engine.LoadScene("MainMenu");
        runner.RunFrames(2);
        // Comes after the main menu's frames, since the view manager is looked up by tag and
        // exists only once that scene has been built.
        Runeholm::Injections::DiContainerExtensions::ToSceneInstanceByTag<::UI::IViewManager, ::UI::ViewManager>(
            project.Bind<::UI::IViewManager>(), "ViewManager");
        auto* state = UI::GameState::Instance();
        ASSERT_NE(state, nullptr);
        // The longest nickname the profile's field takes, and balances of a player well into the game.
        state->UserNick = "Повелительница_Драконов7";
        // Long values on purpose: the check looks for text that is too big for its box, and a new
        // player's zeros would fit almost anywhere.
        state->Fur = Data::Decimal(125000);
        state->Gem = Data::Decimal(4500);
        state->Energy = Data::Decimal(25);
        // Loaded only after the state is filled, because the presenter takes the nickname and
        // balances from it when the scene starts.
        engine.LoadScene("City");
        runner.RunFrames(3);
        auto* view = engine.FindObjectOfType<UI::City::ProfileView>();
        ASSERT_NE(view, nullptr);
        // Stops here if the panel was not filled, since an empty panel would pass the layout check
        // without showing anything about it.
        ASSERT_EQ(view->_nick->GetText(), state->UserNick) << "the presenter filled the panel";
        {
            SCOPED_TRACE("main screen");
            ExpectClean(Ui::LayoutCheck(ui).Run());
        }
        {
            SCOPED_TRACE("profile screen");
            auto* entry = engine.SceneRoots().front()->Find("Navigation/Entries/Profile");
            ASSERT_NE(entry, nullptr);
            // Invokes the button's click directly: this case is about the screen that opens, not
            // about pointer input.
            entry->GetComponent<Ui::Button>()->OnClick.Invoke();
            runner.RunFrames(2);
            // Makes sure that the profile screen has really opened, as otherwise the check below
            // would only repeat the main screen's.
            ASSERT_NE(engine.FindObjectOfType<UI::City::ProfileScreenView>(), nullptr);
            // The City's own parts and the screen's, together: the screen leaves the header free.
            ExpectClean(Ui::LayoutCheck(ui).Run());
        }
        {
            SCOPED_TRACE("information popup");
            // The text comes from the same wrapper that describes a planned maintenance to the
            // player, here one from tomorrow for two hours, so the popup is measured with a
            // message of realistic length.
            Runeholm::UI::MainMenu::MaintenanceModelWrapper const planned(
                Data::Models::EventsHub::MaintenanceModel { TicksFromNow(86400), TicksFromNow(86400 + 7200), false });
            view->ShowInfo(planned.PopupMessage());
            runner.RunFrames(2);
            ExpectClean(Naming(Ui::LayoutCheck(ui).Run(), "ShellOverlay/"));
            // Both popups live under \"ShellOverlay/\", so this one is hidden before the error
            // popup is checked with the same filter.
            UI::InfoManager::Instance()->GetGameObject().SetActive(false);
        }
        {
            SCOPED_TRACE("error popup");
            view->ShowError("Недопустимый никнейм", "");
            // The error window needs several frames to settle on the size of its text, the same
            // number as in the main menu's case.
            runner.RunFrames(10);
            ExpectClean(Naming(Ui::LayoutCheck(ui).Run(), "ShellOverlay/"));
        }
        // The scene ends before the locals it was injected with are destroyed at the close of the
        // loop body.
        engine.Shutdown();
    }
}

// Shows each page of samples in each window size and checks the whole window, with no filter,
// because nothing lies over a gallery page.
TEST_F(SceneLayout, TheGallery)
{
    // The pages that are not a scene of the game shown with samples (those have cases above).
    for (char const* page : { "widgets", "cards" })
        for (auto const& size : Sizes) {
            SCOPED_TRACE(std::string(page) + " " + size.name);
            // A dispatcher of its own is enough here, since no server is set up and no network
            // reply is awaited.
            Async::MainThreadDispatcher dispatcher;
            Engine::Engine engine { dispatcher };
            Engine::HeadlessRunner runner { engine };
            Sdl::HeadlessRenderer renderer { size.pixels };
            Ui::UiSystem ui { engine, renderer };
            // Registration makes the gallery's scenes known to the engine, so it must come before
            // LoadScene. SceneOf turns the page's short name into the name of its scene.
            Runeholm::App::GallerySceneBuilder::Register(engine);
            engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneOf(page));
            runner.RunFrames(2);
            ExpectClean(Ui::LayoutCheck(ui).Run());
            engine.Shutdown();
        }
}
