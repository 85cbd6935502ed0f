// The City scene against a realm: a signed-in demo player, the scene as its layout and installer
// build it, the live events hub, balances changed over REST arriving in the profile panel,
// nickname changes and logout.
#include "city/ProfilePresenter.h"
#include "city/ProfileView.h"

#include "app/CitySceneBuilder.h"
#include "app/CitySceneInstaller.h"
#include "app/SharedSceneObjects.h"
#include "platform/di/SceneScopes.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/UiSystem.h"
#include "shell/DiContainerExtensions.h"
#include "shell/ErrorManager.h"
#include "shell/Settings.h"
#include "shell/ViewManager.h"

#include "api/GoogleAccountPrefsStore.h"
#include "api/LocalSignOut.h"
#include "api/OAuthTokenRepository.h"
#include "api/repositories/PackagesRepository.h"
#include "api/repositories/UserRepository.h"
#include "core/EnvironmentConst.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "hubs/connection/EventsHub.h"
#include "hubs/connection/EventsHubConnectionFactory.h"
#include "hubs/events/EventsRepository.h"
#include "main_menu/Pkce.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/async/RunSync.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "support/Pump.h"

#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace Platform;
using namespace UI::City;
using Data::PlayerPrefsKey;
namespace fs = std::filesystem;

namespace {

// Every repository in this fixture reports HTTP status codes here, and the empty body means an
// error status causes no reaction of its own; the tests judge by the results they read back.
struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Net::HttpResponseMessage const&) override { }
};

// SignInDemo polls both fields: either one ends its wait, but only a filled result lets the
// sign-in pass.
struct SignInRecorder final : Runeholm::UI::MainMenu::ISignInServiceDelegate {
    std::optional<Runeholm::UI::MainMenu::SignInResult> result;
    bool failed = false;
    void SignInSuccess(Runeholm::UI::MainMenu::SignInResult r) override { result = std::move(r); }
    void SignInFailure(std::exception_ptr) override { failed = true; }
};

// The real events repository, telling the test when a connection has finished subscribing (the
// profile starts it without waiting).
struct ObservedEvents final : Data::Repositories::IEventsRepository {
    explicit ObservedEvents(Data::Repositories::IEventsRepository& inner)
        : inner(inner)
    {
    }
    // Held by reference, so the wrapped repository has to outlive this object; the fixture
    // declares realEvents before events for that.
    Data::Repositories::IEventsRepository& inner;
    // Counts finished subscriptions, not attempts. Tests wait for it to be exactly 1 before
    // relying on live events.
    int subscribed = 0;
    int closes = 0;

    // The coroutine keeps a reference to the counter inside this object, so the object must stay
    // alive until the connection attempt has ended.
    Async::Task<void> ConnectAndSubscribe() override { return Track(inner.ConnectAndSubscribe(), subscribed); }
    void CloseConnection() override
    {
        ++closes;
        inner.CloseConnection();
    }
    void OnAccountListSumChanged(std::function<void(std::vector<Data::Models::EventsHub::AccountSumChangeModel> const&)> h) override
    {
        // Handlers go straight to the real repository, so live messages reach the presenter
        // without passing through this wrapper.
        inner.OnAccountListSumChanged(std::move(h));
    }
    void OnExpeditionTickProcessed(std::function<void(Data::Models::EventsHub::ExpeditionTickProcessedModel const&)> h) override
    {
        inner.OnExpeditionTickProcessed(std::move(h));
    }
    void MaintenanceChanged(std::function<void(std::optional<Data::Models::EventsHub::MaintenanceModel> const&)> h) override
    {
        inner.MaintenanceChanged(std::move(h));
    }

private:
    // Takes the task by value, so the coroutine's own frame keeps it alive across the wait.
    static Async::Task<void> Track(Async::Task<void> connecting, int& done)
    {
        co_await std::move(connecting);
        // Reached only when the awaited task ends normally; an exception skips it and leaves the
        // count as it was.
        ++done;
    }
};

class ProfileLive : public ::testing::Test {
protected:
    // One realm serves the whole suite, so a purchase or a new nickname stays on the server for
    // the tests that follow. That is why the tests compare with values read at their own start.
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("profile-live"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }

    void SetUp() override
    {
        // The skip returns from SetUp only. TearDown still runs, which is why it asks the same
        // question again.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
        // The order matters: the sign-in stores the access token, the next lines put it and the
        // realm's address on `api`, and OpenCity then sends its first requests through `api`.
        SignInDemo();
        api.SetBaseAddress(realm->Url());
        api.DefaultRequestHeaders().Set("Authorization", "Bearer " + securePrefs.GetString(PlayerPrefsKey::AccessToken));
        OpenCity();
    }

    // The hub ends closed with every answer it owed delivered, so no waiting step outlives the test.
    void TearDown() override
    {
        // Stands before the availability check so that a skipped test ends its engine too. The
        // scene is shut down before its hub is closed.
        engine.Shutdown();
        if (!realm->Available())
            return;
        // Closed on the hub itself, not through `events`, so this call does not add to the closes
        // that the logout test counts.
        hub.CloseConnection();
        EXPECT_TRUE(TestSupport::PumpUntil(
            [&] {
                auto const state = hub.Connection().State();
                // A hub that never began to connect stays in Initial, so that state counts as
                // ended as well.
                return state == Net::HubConnectionState::Closed || state == Net::HubConnectionState::Initial;
            },
            std::chrono::seconds(10), dispatcher));
        // Stops at the first empty queue. The limit of 100 rounds keeps work that queues more work
        // from holding up the end of the test.
        for (int round = 0; round < 100 && dispatcher.HasWork(); ++round)
            dispatcher.Drain();
    }

    // The main menu's part: the sign-in page in a headless web view, the redirect, the exchange.
    void SignInDemo()
    {
        // Uses `client`, which carries no Authorization header; `api` gets its header only after
        // the token obtained here.
        Data::Repositories::OAuthTokenRepository tokens(client, responses);
        Runeholm::UI::MainMenu::VelmiraSignInService service(tokens);
        Services::HeadlessWebViewFactory factory({ "demo", "demo" }, dispatcher);
        SignInRecorder recorder;
        Services::WebViewCallbacks callbacks;
        // Pages without an authorization code, such as the sign-in form, return at once; only the
        // redirect's address goes on to the exchange.
        callbacks.pageLoaded = [&](std::string const& url) {
            if (!Runeholm::UI::MainMenu::Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl()))
                return;
            service.SetRedirectUrl(url);
            service.SetDelegate(&recorder);
            service.SignIn();
        };
        // A redirect whose page cannot be loaded still carries the code in its URL, so a page
        // error goes through the same check. The lambda refers to the local `callbacks`, which
        // must therefore live until the wait below is over.
        callbacks.pageError = [&](std::string const& url, std::string const&) { callbacks.pageLoaded(url); };
        auto view = factory.Create({}, callbacks);
        // The token exchange needs the verifier whose challenge went into this URL, so the same
        // service object has to make the URL and do the later SignIn.
        view->LoadUrl(service.GenerateSignInUrl(service.GenerateCodeVerifier()));
        // Waiting for either outcome lets a refused sign-in fail at once instead of after 20
        // seconds; the next line tells the two apart.
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return recorder.result || recorder.failed; }, std::chrono::seconds(20)));
        ASSERT_TRUE(recorder.result);
        securePrefs.SetString(PlayerPrefsKey::AccessToken, recorder.result->AccessToken);
        securePrefs.SetString(PlayerPrefsKey::RefreshToken, recorder.result->RefreshToken);
        securePrefs.SetString(PlayerPrefsKey::TokenProvider, recorder.result->Provider);
        // Written to the plain store, unlike the tokens, and read back from there by the logout
        // test to show that it survives.
        enginePrefs.SetString(PlayerPrefsKey::TrainingVersion, "2");
    }

    // What the main menu's load puts into the state for the profile.
    void FillGameState(::UI::GameState& target)
    {
        auto const me = Async::RunSync(users.GetMe(), std::chrono::seconds(10), dispatcher);
        target.UserNick = me.Nickname;
        target.UserAccounts = me.Accounts;
        // Other currency codes are ignored, and a currency the server does not list leaves the
        // state's value unchanged.
        for (auto const& sum : Async::RunSync(users.GetMyBalance(), std::chrono::seconds(10), dispatcher)) {
            if (sum.Currency == "FUR")
                target.Fur = sum.Sum;
            else if (sum.Currency == "GEM")
                target.Gem = sum.Sum;
            else if (sum.Currency == "ENR")
                target.Energy = sum.Sum;
        }
    }

    // A main menu that only makes the game state, then the City as the client builds it.
    void OpenCity()
    {
        project.Bind<Engine::Engine>().ToInstance(engine);
        project.Bind<Net::HttpClient>().ToInstance(api);
        project.Bind<Runeholm::Data::IHttpResponseHandler>().ToInstance(responses);
        // Binds the observing wrapper rather than realEvents, so the presenter's own connects and
        // closes are the ones counted.
        project.Bind<Data::Repositories::IEventsRepository>().ToInstance(events);
        project.Bind<Data::IPlayerPrefs>().ToInstance(securePrefs);
        project.Bind<Engine::PlayerPrefs>().ToInstance(enginePrefs);
        project.Bind<Data::LocalSignOut>().ToInstance(signOut);
        // Logout lands on this scene too, so it has to be registered even though the tests are
        // about the City.
        engine.RegisterScene("MainMenu", [](Engine::Engine& e) {
            Runeholm::App::SharedSceneObjects::Ensure(e);
            Runeholm::App::SharedSceneObjects::CreateGameState(e);
        });
        engine.RegisterScene("City", [this](Engine::Engine& e) { Runeholm::App::CitySceneBuilder::Build(e, cityInstaller); });
        scopes.SetSceneInstaller("City", [this](Di::Container& scene) { cityInstaller.InstallBindings(scene); });

        engine.LoadScene("MainMenu");
        runner.RunFrames(2);
        // Found by its tag once the first scene made it, as the project's installer does.
        Runeholm::Injections::DiContainerExtensions::ToSceneInstanceByTag<::UI::IViewManager, ::UI::ViewManager>(
            project.Bind<::UI::IViewManager>(), "ViewManager");
        state = ::UI::GameState::Instance();
        ASSERT_NE(state, nullptr);
        // Must come before the City loads, because its presenter fills the panel from this state
        // as it starts.
        FillGameState(*state);
        engine.LoadScene("City");
        runner.RunFrames(2); // built, injected, started: the presenter connects and fills the panel
        view = engine.FindObjectOfType<ProfileView>();
        ASSERT_NE(view, nullptr);
        // The container hands out the interface, while the tests call the concrete presenter; a
        // different implementation gives null and stops here.
        presenter = dynamic_cast<ProfilePresenter*>(&scopes.Scene()->Resolve<IProfilePresenter>());
        ASSERT_NE(presenter, nullptr);
    }

    // RUNEHOLM_SCREENSHOT_DIR keeps a picture of the scene for a look.
    void KeepPicture(char const* name)
    {
        // With the variable unset nothing happens, not even the extra frame.
        if (char const* keep = std::getenv("RUNEHOLM_SCREENSHOT_DIR")) {
            runner.RunFrames(1);
            renderer.SaveScreenshot((fs::path(keep) / (std::string(name) + ".png")).string());
        }
    }

    bool FramesUntil(std::function<bool()> const& done)
    {
        return TestSupport::PumpUntil(
            [&] {
                // A frame runs before each check, so the condition sees what that frame changed.
                // The limit below is real time, not game time.
                runner.RunFrames(1);
                return done();
            },
            std::chrono::seconds(15), dispatcher);
    }

    Data::Models::PackageModel EnergyPack()
    {
        auto const packs
            = Async::RunSync(packages.GetList("buy-energy", std::nullopt, 10, std::nullopt), std::chrono::seconds(10), dispatcher);
        // ASSERT macros cannot be used in a function that returns a value, so an empty list is
        // recorded as a failure and a default package returned; the caller's checks on Cost and
        // Rewards then stop the test.
        EXPECT_FALSE(packs.empty());
        return packs.empty() ? Data::Models::PackageModel {} : packs.front();
    }

    static inline TestSupport::TestRealm* realm = nullptr;
    Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance();
    Net::HttpClient client;
    Net::HttpClient api;
    NoStatusCheck responses;
    // Named after the running test, so tests do not share stored tokens. It reads `realm` while
    // the fixture is constructed, so the suite's set-up must have assigned it, even for a test
    // that will be skipped.
    fs::path prefsFile = realm->Folder() / ("prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Engine::PlayerPrefs enginePrefs { prefsFile };
    // The logout test opens the same file with this same phrase; the two must stay equal for its
    // key checks to mean anything.
    Data::SecurePlayerPrefs securePrefs { enginePrefs, "profile-live-phrase" };
    Data::GoogleAccountPrefsStore googleAccounts { securePrefs };
    Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Data::LocalSignOut signOut { securePrefs, enginePrefs, google };
    Data::Repositories::UserRepository users { api, responses };
    Data::Repositories::PackagesRepository packages { api, responses };
    Data::SignalRHub::EventsHubConnectionFactory connections { dispatcher };
    Data::SignalRHub::EventsHub hub { connections };
    Data::Repositories::EventsRepository realEvents { hub, securePrefs };
    ObservedEvents events { realEvents };
    // Members are destroyed in reverse order, so standing below the repositories, the hub and the
    // stores lets the engine go before the objects its scenes use.
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };
    Di::Container project;
    Di::SceneScopes scopes { engine, project };
    Runeholm::Injections::CitySceneInstaller cityInstaller;
    ::UI::GameState* state = nullptr;
    // Not owned: OpenCity finds it in the loaded City, and it must not be used once that scene is
    // gone, as after a logout.
    ProfileView* view = nullptr;
    ProfilePresenter* presenter = nullptr;
};

} // namespace

TEST_F(ProfileLive, BuyingEnergyOverRestArrivesLiveInThePanel)
{
    // A balance change announced before the subscription would not reach the panel, so the
    // purchase waits for it.
    ASSERT_TRUE(FramesUntil([&] { return events.subscribed == 1; })) << "the events hub did not connect";
    EXPECT_EQ(view->_nick->GetText(), state->UserNick);
    // Copied before the purchase, because the live event overwrites the state.
    auto const fur = state->Fur;
    auto const energy = state->Energy;
    // The panel shows whole units rounded down: a balance of 1250.75 appears as 1250.
    EXPECT_EQ(view->_fur->GetText(), fur.Floor().ToString());

    auto const pack = EnergyPack();
    ASSERT_FALSE(pack.Cost.empty());
    ASSERT_FALSE(pack.Rewards.empty());
    Async::RunSync(packages.Buy(pack.Id, std::nullopt), std::chrono::seconds(10), dispatcher);

    // Waits for both values, since the two changes may arrive in separate events and checking
    // after the first would race with the second.
    ASSERT_TRUE(FramesUntil([&] { return state->Energy != energy && state->Fur != fur; })) << "no live balance arrived";
    EXPECT_LT(state->Fur, fur);
    EXPECT_GT(state->Energy, energy);
    EXPECT_EQ(view->_fur->GetText(), state->Fur.Floor().ToString());
    EXPECT_EQ(view->_energy->GetText(), ProfilePresenter::EnergyText(state->Energy));

    // What the server now says is what the panel shows.
    for (auto const& sum : Async::RunSync(users.GetMyBalance(), std::chrono::seconds(10), dispatcher)) {
        // Compares the full amounts, not the rounded text of the panel.
        if (sum.Currency == "FUR") {
            EXPECT_EQ(sum.Sum, state->Fur);
        } else if (sum.Currency == "ENR") {
            EXPECT_EQ(sum.Sum, state->Energy);
        }
    }
    KeepPicture("city-profile");
}

TEST_F(ProfileLive, AValidNicknameIsStoredOnTheServerAndAnInvalidOneIsRefusedBeforeIt)
{
    // The nickname's field is on the profile screen.
    engine.SceneRoots().front()->Find("Navigation/Entries/Profile")->GetComponent<Ui::Button>()->OnClick.Invoke();
    // Gives the profile screen time to open and hand its input field to the view, which
    // ChangeNickname needs.
    runner.RunFrames(2);
    ASSERT_NE(view->_newNickname.Get(), nullptr) << "the profile screen did not lend its field";
    // The remainder keeps at most five digits, so process 1234567 gives Demo_34567, and the name
    // never exceeds ten characters. Using the process number makes a leftover from another run
    // unlikely to match.
    std::string const fresh = "Demo_" + std::to_string(getpid() % 100000);
    Async::RunSync(presenter->ChangeNickname(fresh), std::chrono::seconds(10), dispatcher);
    EXPECT_EQ(state->UserNick, fresh);
    EXPECT_EQ(view->_nick->GetText(), fresh);
    EXPECT_EQ(view->_newNickname->GetText(), fresh);
    EXPECT_EQ(Async::RunSync(users.GetMe(), std::chrono::seconds(10), dispatcher).Nickname, fresh);

    // This name has Cyrillic letters and a space. The refusal is expected as a message on the
    // error panel, not as an exception out of the task, and the state keeps the earlier nickname.
    Async::RunSync(presenter->ChangeNickname("Демо игрок"), std::chrono::seconds(10), dispatcher);
    EXPECT_EQ(state->UserNick, fresh);
    auto* errors = ::UI::ErrorManager::Instance();
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->ErrorObj->ActiveSelf());
    // Compared through the translation, because the visible text depends on the chosen language.
    EXPECT_EQ(errors->Description->GetText(), ::UI::Settings::GetTranslatedPhraseIfPossible("Недопустимый никнейм"));
    KeepPicture("city-invalid-nickname");
    EXPECT_EQ(Async::RunSync(users.GetMe(), std::chrono::seconds(10), dispatcher).Nickname, fresh);
}

TEST_F(ProfileLive, LogoutForgetsTheTokensKeepsTheOnboardingClosesTheHubAndGoesToTheMainMenu)
{
    // Logging out of an open connection is what gives the later Closed check its meaning.
    ASSERT_TRUE(FramesUntil([&] { return events.subscribed == 1; }));
    ASSERT_EQ(hub.Connection().State(), Net::HubConnectionState::Connected);

    view->Logout();
    runner.RunFrames(1);

    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(events.closes, 1);
    // The close finishes asynchronously, so frames run until the hub reports it.
    EXPECT_TRUE(FramesUntil([&] { return hub.Connection().State() == Net::HubConnectionState::Closed; }));
    // A second store on the same file shows what logout wrote to disk, not just what the running
    // store holds in memory.
    Engine::PlayerPrefs reread(prefsFile);
    Data::SecurePlayerPrefs secure(reread, "profile-live-phrase");
    EXPECT_FALSE(secure.HasKey(PlayerPrefsKey::AccessToken));
    EXPECT_FALSE(secure.HasKey(PlayerPrefsKey::RefreshToken));
    EXPECT_FALSE(secure.HasKey(PlayerPrefsKey::TokenProvider));
    EXPECT_EQ(reread.GetString(PlayerPrefsKey::TrainingVersion), "2");
}
