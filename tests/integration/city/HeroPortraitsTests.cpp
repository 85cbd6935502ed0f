// The hero portraits against a server: the City's first start loads the realm's picture bundle
// into GameState once (names as the bundle gives them, one change), a later City does not load
// again, and a damaged bundle from a scripted server is logged while the City goes on without
// portraits. Also the City's navigation: the profile screen opened and closed through the view
// manager, the balances in sight all the while.
#include "app/CitySceneBuilder.h"
#include "app/CitySceneInstaller.h"
#include "app/SharedSceneObjects.h"
#include "city/CityMenuView.h"
#include "city/CityScreen.h"
#include "city/ProfileScreenView.h"
#include "city/ProfileView.h"

#include "api/AssetBundleReader.h"
#include "api/GoogleAccountPrefsStore.h"
#include "api/ImagesRepository.h"
#include "api/LocalSignOut.h"
#include "core/CustomLogger.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/FileIO.h"
#include "core/LogConsole.h"
#include "core/SecurePlayerPrefs.h"
#include "hubs/events/IEventsRepository.h"
#include "platform/async/RunSync.h"
#include "platform/di/SceneScopes.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "shell/DiContainerExtensions.h"
#include "shell/GameState.h"
#include "shell/HeroPortraitLoader.h"
#include "shell/ViewManager.h"
#include "support/Pump.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

using namespace Platform;
using TestSupport::ScriptedHttpServer;
namespace fs = std::filesystem;

namespace {

struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Net::HttpResponseMessage const&) override { }
};

// The profile connects the events hub as the City starts; these tests have no hub.
struct QuietHub final : Data::Repositories::IEventsRepository {
    // Finishes at once, so whoever awaits the connection goes on without a server.
    Async::Task<void> ConnectAndSubscribe() override { co_return; }
    void CloseConnection() override { }
    // The handlers passed here and below are dropped. No event can change the state, so a balance
    // changes only when a test sets it.
    void OnAccountListSumChanged(std::function<void(std::vector<Data::Models::EventsHub::AccountSumChangeModel> const&)>) override { }
    void OnExpeditionTickProcessed(std::function<void(Data::Models::EventsHub::ExpeditionTickProcessedModel const&)>) override { }
    void MaintenanceChanged(std::function<void(std::optional<Data::Models::EventsHub::MaintenanceModel> const&)>) override { }
};

// The real repository, counting the downloads the loader asks for.
struct CountedImages final : Data::Repositories::IImagesRepository {
    // Wraps the repository it owns. The counter is shared because the wrapper goes to the loader,
    // while the fixture keeps reading the number.
    explicit CountedImages(std::unique_ptr<Data::Repositories::IImagesRepository> inner, std::shared_ptr<std::atomic<int>> calls)
        : inner(std::move(inner))
        , calls(std::move(calls))
    {
    }
    Async::Task<std::vector<std::uint8_t>> GetHeroImagesAssetBundle() override
    {
        // Counts before the call is made, so a download that fails or brings a damaged bundle
        // counts too.
        ++*calls;
        return inner->GetHeroImagesAssetBundle();
    }
    Async::Task<std::vector<std::uint8_t>> GetAssetBundle(std::string file, std::string path, std::string cache) override
    {
        // Passed through without counting.
        return inner->GetAssetBundle(std::move(file), std::move(path), std::move(cache));
    }
    std::unique_ptr<Data::Repositories::IImagesRepository> inner;
    std::shared_ptr<std::atomic<int>> calls;
};

// Error lines of the log while it lives (the logger is switched on for it).
struct ErrorLines {
    // The sink is replaced by one that does nothing; the lines are collected through the
    // subscription instead.
    ErrorLines()
    {
        LoggerUtils::CustomLogger::SetEnabled(true);
        LoggerUtils::LogConsole::SetSink([](std::string_view) {});
        // The callback captures this, so the object must stay where it is until the destructor has
        // unsubscribed.
        subscription
            = LoggerUtils::LogConsole::Subscribe([this](std::string const& message, std::string const&, LoggerUtils::LogType type) {
                  if (type == LoggerUtils::LogType::Error) {
                      // Held while the line is added, so that a message logged on another thread
                      // cannot change the vector while Containing walks it.
                      std::lock_guard lock(mutex);
                      lines.push_back(message);
                  }
              });
    }
    ~ErrorLines()
    {
        // Unsubscribes first, so that no callback reaches the members once they are being
        // destroyed.
        LoggerUtils::LogConsole::Unsubscribe(subscription);
        LoggerUtils::LogConsole::SetSink(nullptr);
        LoggerUtils::CustomLogger::SetEnabled(false);
    }
    // Returns copies made under the lock, in the order logged. The search is case-sensitive.
    std::vector<std::string> Containing(std::string const& part)
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (auto const& line : lines)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    LoggerUtils::LogConsole::Subscription subscription = 0;
};

// A main menu that only makes the game state, and the City as the client builds it, with the
// project's portrait loader over the configured server.
class CityFixture : public ::testing::Test {
protected:
    // Order matters: the bindings and scene builders come first, then the main menu makes the game
    // state, then the test fills and watches that state, and only then does the City load and
    // start on the portraits.
    void OpenCity()
    {
        project.Bind<Engine::Engine>().ToInstance(engine);
        project.Bind<Net::HttpClient>().ToInstance(api);
        project.Bind<Runeholm::Data::IHttpResponseHandler>().ToInstance(responses);
        project.Bind<Data::Repositories::IEventsRepository>().ToInstance(hub);
        project.Bind<Data::IPlayerPrefs>().ToInstance(securePrefs);
        project.Bind<Engine::PlayerPrefs>().ToInstance(enginePrefs);
        project.Bind<Data::LocalSignOut>().ToInstance(signOut);
        // Puts the counting wrapper between the loader and the real repository, so every bundle
        // the loader asks for shows in downloads.
        project.Bind<::UI::HeroPortraitLoader>().ToFactory<::UI::HeroPortraitLoader>([this](Di::Container&) {
            auto images = std::make_unique<Data::Repositories::ImagesRepository>(api, securePrefs, files, responses);
            return std::make_unique<::UI::HeroPortraitLoader>(
                std::make_unique<CountedImages>(std::move(images), downloads), std::make_shared<Sdl::SdlImageDecoder>(), dispatcher);
        });
        engine.RegisterScene("MainMenu", [](Engine::Engine& e) {
            Runeholm::App::SharedSceneObjects::Ensure(e);
            Runeholm::App::SharedSceneObjects::CreateGameState(e);
        });
        // The builder and the scene's installer share the fixture's one cityInstaller, which both
        // lambdas reach through this.
        engine.RegisterScene("City", [this](Engine::Engine& e) { Runeholm::App::CitySceneBuilder::Build(e, cityInstaller); });
        scopes.SetSceneInstaller("City", [this](Di::Container& scene) { cityInstaller.InstallBindings(scene); });
        engine.LoadScene("MainMenu");
        runner.RunFrames(2);
        // Bound after the main menu has loaded and before the City, whose screens open through
        // this manager.
        Runeholm::Injections::DiContainerExtensions::ToSceneInstanceByTag<::UI::IViewManager, ::UI::ViewManager>(
            project.Bind<::UI::IViewManager>(), "ViewManager");
        // Valid only after the main menu has run. Loading that scene again makes a new state, and
        // this pointer must then be fetched anew.
        state = ::UI::GameState::Instance();
        ASSERT_NE(state, nullptr);
        // No hub or sign-in fills the state here, so the nickname and the balance are set by hand;
        // the profile test expects to read both back.
        state->UserNick = "Portraits";
        state->Fur = Data::Decimal(1500);
        // Subscribed before the City loads, so the first arrival cannot be missed.
        subscription = state->Subscribe([this](::UI::GameStateChange const& change) {
            if (auto const* arrived = std::get_if<::UI::HeroIconsArrived>(&change))
                arrivals.push_back(arrived->Count);
        });
        engine.LoadScene("City");
        runner.RunFrames(2);
    }

    void TearDown() override
    {
        // Whatever is still under way ends before the engine does.
        TestSupport::PumpUntil([&] { return !dispatcher.HasWork(); }, std::chrono::seconds(5), dispatcher);
        // Shutting down may queue more work, and that work may queue more again, hence the rounds
        // of draining. The limit of 100 keeps work that always queues itself again from hanging
        // the test.
        engine.Shutdown();
        for (int round = 0; round < 100 && dispatcher.HasWork(); ++round)
            dispatcher.Drain();
        // Later tests use another server, so the addresses of this one must not stay behind.
        Data::EnvironmentConst::Reset();
    }

    // Runs one frame before each check, so the condition sees what the scene made of the work just
    // delivered. Gives up after 20 seconds.
    bool FramesUntil(std::function<bool()> const& done)
    {
        return TestSupport::PumpUntil(
            [&] {
                runner.RunFrames(1);
                return done();
            },
            std::chrono::seconds(20), dispatcher);
    }

    // RUNEHOLM_SCREENSHOT_DIR keeps a picture of the scene for a look.
    void KeepPicture(std::string const& name)
    {
        if (char const* keep = std::getenv("RUNEHOLM_SCREENSHOT_DIR")) {
            // One more frame, so that the picture shows the present state.
            runner.RunFrames(1);
            renderer.SaveScreenshot((fs::path(keep) / (name + ".png")).string());
        }
    }

    // Looks the manager up anew on each call, so a test need not keep a reference across a scene
    // load.
    UI::ViewLayerData& ScreenLayer()
    {
        auto* found = engine.FindWithTag(Runeholm::App::SharedSceneObjects::ViewManagerTag);
        return found->GetComponent<UI::ViewManager>()->_layers.at(UI::ViewLayer::Screen);
    }

    // Removed last, after the stores' final saves.
    struct Folder {
        // Members are destroyed in reverse order of declaration. As the first one, this folder
        // outlives the stores that still write into it. The process id and the test name in the
        // path keep parallel runs and the tests of one process apart.
        fs::path path;
        ~Folder() { fs::remove_all(path); }
    } scratch { fs::temp_directory_path()
        / ("rh-hero-portraits-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()) };
    fs::path folder = scratch.path;
    Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance();
    Net::HttpClient api;
    NoStatusCheck responses;
    QuietHub hub;
    // The comma expression creates the folder before the store is given its path; the value passed
    // is the path on the right.
    Engine::PlayerPrefs enginePrefs { (fs::create_directories(folder), folder / "prefs") };
    // The members from here on take references to earlier ones, and members are built in the order
    // declared, so moving one above what it uses would hand it an object not yet built.
    Data::SecurePlayerPrefs securePrefs { enginePrefs, "hero-portraits-phrase" };
    Data::GoogleAccountPrefsStore googleAccounts { securePrefs };
    Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Data::LocalSignOut signOut { securePrefs, enginePrefs, google };
    Data::FileIO files { (folder / "data").string(), dispatcher };
    // Shared with the counting wrapper inside the loader. Atomic, so it may be read here whatever
    // thread counts.
    std::shared_ptr<std::atomic<int>> downloads = std::make_shared<std::atomic<int>>(0);
    // Declared after the stores and services, so it is destroyed before them.
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };
    Di::Container project;
    Di::SceneScopes scopes { engine, project };
    Runeholm::Injections::CitySceneInstaller cityInstaller;
    ::UI::GameState* state = nullptr;
    ::UI::GameStateChanges::Subscription subscription;
    // One entry per arrival, holding the number of portraits it announced: the size tells how
    // often, the value how many.
    std::vector<std::size_t> arrivals;
};

class HeroPortraits : public CityFixture {
protected:
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("hero-portraits"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }
    void SetUp() override
    {
        // When skipped, no scene is loaded, yet TearDown still runs, so it has to cope with an
        // engine that never opened the City.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
        // Must come before OpenCity, because the City asks for the portraits as soon as it starts.
        realm->UseAsServer();
        OpenCity();
    }
    static inline TestSupport::TestRealm* realm = nullptr;
};

} // namespace

// Checks the names, the count, the pixels and the number of downloads, then loads the City again
// and expects all of them unchanged.
TEST_F(HeroPortraits, TheFirstCityLoadsTheRealmsBundleIntoTheStateOnceAndALaterCityDoesNotLoadAgain)
{
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); })) << "no portraits arrived";
    EXPECT_EQ(*downloads, 1);

    // What the realm serves, read on its own.
    Data::FileIO otherFiles { (folder / "other").string(), dispatcher };
    // A repository without the counting wrapper, so this read does not touch downloads. Its own
    // file store keeps it away from what the loader has stored.
    Data::Repositories::ImagesRepository images(api, securePrefs, otherFiles, responses);
    auto const entries
        = Data::AssetBundleReader::Read(Async::RunSync(images.GetHeroImagesAssetBundle(), std::chrono::seconds(10), dispatcher));
    ASSERT_FALSE(entries.empty());
    // Sets, because the order of the portraits does not matter. A name held twice would vanish in
    // them; the comparisons of counts below cover that.
    std::set<std::string> served;
    for (auto const& entry : entries)
        served.insert(entry.Name);
    std::set<std::string> held;
    for (auto icon : state->HeroIcons)
        held.insert(icon.Name());
    EXPECT_EQ(held, served);
    // Exactly one change announcing everything: with 12 entries the list must be {12}, and two
    // batches of 5 and 7 would fail.
    EXPECT_EQ(arrivals, std::vector<std::size_t> { entries.size() });
    EXPECT_TRUE(served.contains("name-militiaman_evo-0_mult-1"));
    auto const militiaman = state->HeroIcon("name-militiaman_evo-0_mult-1");
    ASSERT_TRUE(militiaman.IsSet());
    // An icon in the state is only a name; the pixels behind it are in the sprite library.
    auto const* pixels = Ui::SpriteLibrary::Instance().Find(militiaman);
    ASSERT_NE(pixels, nullptr) << "the portrait has no pixels behind its name";
    EXPECT_GT(pixels->Width, 0);
    // Four bytes per pixel, so a picture of 2 by 3 needs 24.
    EXPECT_EQ(pixels->Pixels.size(), static_cast<std::size_t>(pixels->Width * pixels->Height * 4));
    // An unknown name gives an unset icon, not an error.
    EXPECT_FALSE(state->HeroIcon("name-nobody_evo-0_mult-1").IsSet());

    // Back in the City (after a battle, say): the same player's portraits stay, none is fetched.
    engine.LoadScene("City");
    runner.RunFrames(3);
    // Lets all queued work finish, so that a second download, if one had started, would be counted
    // before the checks below.
    TestSupport::PumpUntil([&] { return !dispatcher.HasWork(); }, std::chrono::seconds(2), dispatcher);
    runner.RunFrames(2);
    EXPECT_EQ(*downloads, 1);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(state->HeroIcons.size(), entries.size());
}

TEST_F(HeroPortraits, TheProfileScreenOpensAndClosesThroughTheViewManagerWithTheBalancesInSight)
{
    // The portraits' download ends first, so that none is left under way when the test ends.
    ASSERT_TRUE(FramesUntil([&] { return !arrivals.empty(); }));
    // The City is expected as the first root object; the paths below are searched from it.
    auto* city = engine.SceneRoots().front();
    ASSERT_EQ(city->Name(), "City");
    auto* entry = city->Find("Navigation/Entries/Profile");
    ASSERT_NE(entry, nullptr) << "the main screen offers the profile";
    // Screens not built yet are not offered.
    for (char const* missing : { "Heroes", "Teams", "ToBattle", "Expeditions", "AltarCreation", "AltarSacrifice", "EnergyShop" })
        EXPECT_EQ(city->Find(std::string("Navigation/Entries/") + missing), nullptr) << missing;
    EXPECT_TRUE(ScreenLayer().IsLayerEmpty());
    KeepPicture("city-main-screen");

    // Invokes the button's handlers directly, without pointer input. The frames after it let the
    // screen be built and laid out.
    entry->GetComponent<Ui::Button>()->OnClick.Invoke();
    runner.RunFrames(2);
    ASSERT_FALSE(ScreenLayer().IsLayerEmpty());
    // The cast gives null when the layer shows another kind of view.
    auto* screen = dynamic_cast<UI::City::ProfileScreenView*>(ScreenLayer().CurrentView.Get());
    ASSERT_NE(screen, nullptr) << "the profile screen is the one shown";
    EXPECT_EQ(screen->_nickInProfile->GetText(), "Portraits");
    // The field for a new nickname starts out with the present one.
    EXPECT_EQ(screen->_newNickname->GetText(), "Portraits");
    auto* header = engine.FindObjectOfType<UI::City::ProfileView>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->_fur->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(header->_fur->GetText(), "1500");
    // The balances stay in sight: nothing of the screen is over the header.
    auto const headerRect = Ui::RectTransform::Of(header->GetGameObject())->WorldRect();
    auto const screenRect = Ui::RectTransform::Of(*screen->GetGameObject().Find("Screen"))->WorldRect();
    // Y grows upwards here, so the screen lies below the header when its top is no higher than the
    // header's lower edge. With a header starting at 860, a screen may end at 860 but not at 861.
    EXPECT_LE(screenRect.YMax(), headerRect.Y) << "the screen covers the header";
    // A balance that changes while the screen is shown reaches the header.
    state->SetBalance(UI::BalanceAccount::Main, "FUR", Data::Decimal(1499));
    runner.RunFrames(1);
    EXPECT_EQ(header->_fur->GetText(), "1499");
    KeepPicture("city-profile-screen");

    // The close button belongs to the CityScreen component, which sits on the same object as the
    // profile view.
    auto* close = screen->GetGameObject().GetComponent<UI::City::CityScreen>()->_closeButton.Get();
    ASSERT_NE(close, nullptr);
    close->OnClick.Invoke();
    runner.RunFrames(2);
    EXPECT_TRUE(ScreenLayer().IsLayerEmpty()) << "closing goes back to the City";
    EXPECT_NE(city->Find("Navigation/Entries/Profile"), nullptr);

    // A screen left open goes with its City.
    city->Find("Navigation/Entries/Profile")->GetComponent<Ui::Button>()->OnClick.Invoke();
    runner.RunFrames(2);
    ASSERT_FALSE(ScreenLayer().IsLayerEmpty());
    // Replaces the scene, so city, entry, screen and header belong to the old one from here on and
    // must not be used again. The layer is looked up anew.
    engine.LoadScene("City");
    runner.RunFrames(3);
    EXPECT_TRUE(ScreenLayer().IsLayerEmpty()) << "the old City's screen stayed over the new City";
}

namespace {

class DamagedBundle : public CityFixture {
protected:
    // Only configures the client. The City is opened by the test itself, because the server needs
    // its script before the first download.
    void SetUp() override
    {
        auto& settings = Data::DeploymentSettings::Current();
        settings.Set(Data::DeploymentSettings::API_BASE_URL, server.BaseUrl());
        settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, server.BaseUrl() + "/identity");
        // The settings object switches the logger as the configuration says, at every scene.
        settings.Set(Data::DeploymentSettings::ENABLE_CONSOLE_LOGS, "true");
        // Comes after the settings are written, so that the addresses are taken from them.
        Data::EnvironmentConst::Reset();
    }
    // A member of the derived class, so it still answers while TearDown lets the running requests
    // end.
    ScriptedHttpServer server;
};

} // namespace

// A bundle cut short, one from another program, one of a later version, one with a count that
// overruns it: each is logged, the state keeps no portraits, and the City goes on.
TEST_F(DamagedBundle, IsLoggedAndTheCityGoesOnWithoutPortraits)
{
    struct Case {
        char const* name;
        std::string body;
    };
    // The lengths are given because the bytes contain zeros: a string made from the literal alone
    // would end at the first zero, leaving one byte of these four.
    std::string const header = std::string("RHBUNDLE") + std::string("\x01\x00\x00\x00", 4);
    // The first and last cases start with the accepted header and fail in what follows it. The
    // second lacks the mark at the start, and the third has the mark but a 2 where the header has
    // a 1.
    Case const cases[] = {
        { "cut short", header + std::string("\x02\x00\x00\x00\x05\x00", 6) + "na" },
        { "not a bundle", "<html>gateway</html>" },
        { "a later version", std::string("RHBUNDLE") + std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) },
        { "a count beyond its size", header + std::string("\xff\xff\xff\x7f", 4) },
    };
    // Created before the first City, so no line is missed, and kept for all cases, so the lines
    // add up.
    ErrorLines errors;
    bool first = true;
    for (auto const& [name, body] : cases) {
        SCOPED_TRACE(name);
        // The script outlives this round of the loop, so it captures a string of its own.
        std::string const served = body;
        // Anything but the bundle gets a 404, which the City must also bear. The bundle is
        // answered with 200 and the full body on every request, so each case delivers its own
        // bytes although the ETag stays the same.
        server.SetScript([served](ScriptedHttpServer::Request const& request) {
            if (request.Target == "/static/game/cardsassetbundle-android")
                return ScriptedHttpServer::Reply::Text(served, 200, "application/octet-stream").With("ETag", "\"damaged\"");
            return ScriptedHttpServer::Reply::Json(R"({"data":null,"error":{"code":"not_found","message":"no such endpoint"}})", 404);
        });
        // Lines of earlier cases are still in the list, so a case counts as logged only when the
        // number grows beyond this.
        auto const before = errors.Containing("Hero portraits").size();
        if (first) {
            OpenCity();
            first = false;
        } else {
            // A new sign-in: a new state, whose first City loads again.
            subscription.Reset();
            // The list and the state belong to one sign-in. The main menu makes a new state, so
            // the pointer is fetched again and a new subscription made before the City loads.
            arrivals.clear();
            engine.LoadScene("MainMenu");
            runner.RunFrames(2);
            state = ::UI::GameState::Instance();
            subscription = state->Subscribe([this](::UI::GameStateChange const& change) {
                if (auto const* arrived = std::get_if<::UI::HeroIconsArrived>(&change))
                    arrivals.push_back(arrived->Count);
            });
            engine.LoadScene("City");
            runner.RunFrames(2);
        }
        // A failed load announces no arrival, so the log line is what tells that it has ended.
        ASSERT_TRUE(FramesUntil([&] { return errors.Containing("Hero portraits").size() > before; })) << "the damage was not logged";
        EXPECT_NE(errors.Containing("asset bundle").size(), 0u);
        EXPECT_TRUE(state->HeroIcons.empty());
        EXPECT_TRUE(arrivals.empty()) << "no portraits, no news of them";
        // The City goes on: its frames run, its profile screen opens.
        runner.RunFrames(5);
        ASSERT_EQ(engine.ActiveSceneName(), "City");
        auto* entry = engine.SceneRoots().front()->Find("Navigation/Entries/Profile");
        ASSERT_NE(entry, nullptr);
        entry->GetComponent<Ui::Button>()->OnClick.Invoke();
        runner.RunFrames(2);
        EXPECT_FALSE(ScreenLayer().IsLayerEmpty());
    }
    // One download per case, four in all: a damaged bundle is not fetched again within its City,
    // and a new state does ask again.
    EXPECT_EQ(*downloads, static_cast<int>(std::size(cases)));
}
