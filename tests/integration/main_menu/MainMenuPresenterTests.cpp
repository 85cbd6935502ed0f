// The main menu's presenter against a realm, through the real session and response handlers: a
// stored session loads the player and opens the city; without one only the maintenance query is
// made; a sign-in stores its tokens and loads; maintenance, an expired token, a minimum version
// above ours and a 503 during the load each end where the player expects.
#include "main_menu/MainMenuPresenter.h"

#include "api/GoogleAccountPrefsStore.h"
#include "api/OAuthTokenRepository.h"
#include "api/SessionHandler.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/MaintenanceRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "collection/Dictionary.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/CustomLogger.h"
#include "core/JWTService.h"
#include "core/LogConsole.h"
#include "core/PlayerPrefsKey.h"
#include "main_menu/FirebaseMessagesService.h"
#include "main_menu/GoogleSignInService.h"
#include "main_menu/Pkce.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/DelegatingHandler.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/DesktopFirebase.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "shell/HttpResponseHandler.h"
#include "shell/IViewManager.h"
#include "shell/InfoManager.h"

#include <gmock/gmock.h>
#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <unistd.h>

using namespace Runeholm::UI::MainMenu;
using Platform::Net::HttpRequestMessage;
using Platform::Net::HttpResponseMessage;

namespace {

// Both paths are compared whole with what PathOf returns, so they carry no host and must match to
// the last character. PlayerLoadRequests leaves these two out of its count.
constexpr char const* MaintenanceInfoPath = "/api/v1/maintenance/get-info";
constexpr char const* SettingsPath = "/api/v1/settings/list";

std::string PathOf(std::string const& uri)
{
    auto const authority = uri.find("//");
    auto const path = uri.find('/', authority == std::string::npos ? 0 : authority + 2);
    return path == std::string::npos ? "/" : uri.substr(path);
}

// The secure store's contract without its encryption, which has tests of its own.
struct MemoryPrefs final : Data::IPlayerPrefs {
    std::map<std::string, std::string> values;
    void SetString(std::string const& key, std::string const& value) override { values[key] = value; }
    std::string GetString(std::string const& key) override { return GetString(key, ""); }
    // An absent key and a stored empty string look alike through the one-argument overload, which
    // falls back to "". HasKey tells them apart.
    std::string GetString(std::string const& key, std::string const& fallback) override
    {
        // Looks up with find, because operator[] would create the key on a read and HasKey would
        // then report it.
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void DeleteString(std::string const& key) override { values.erase(key); }
    bool HasKey(std::string const& key) override { return values.contains(key); }
    void DeleteAll() override { values.clear(); }
};

// Keeps what the presenter asks of its view, so that tests can assert on it afterwards. Assigning
// a new RecordingView clears the counters and lists in place, and the presenter built on this
// object goes on writing to it.
struct RecordingView final : IMainMenuView {
    std::vector<std::string> scenes, errors, loadedUrls;
    std::string version;
    // `loading` is a balance, not a count of starts: each start adds one and each stop takes one
    // off. Zero means that the starts and stops match, and a value above zero means that the
    // loading state is still showing.
    int loading = 0, updatePanels = 0, webViewsClosed = 0, signInPresses = 0;
    void WebViewLoadUrl(std::string url) override { loadedUrls.push_back(url); }
    void CloseVelmiraWebView() override { ++webViewsClosed; }
    void SetAppVersion(std::string value) override { version = value; }
    void ShowUpdateAppView() override { ++updatePanels; }
    void PressVelmiraSignIn() override { ++signInPresses; }
    void LoadScene(std::string name) override { scenes.push_back(name); }
    void ShowError(std::string message, std::string) override { errors.push_back(message); }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { ++loading; }
    void StopLoadingAnimation() override { --loading; }
    // The routine is dropped without being run, so a test cannot wait for an effect that depends
    // on it.
    void StartRoutine(Platform::Engine::Routine) override { }
};

// Outermost in the client's chain: notes the path of every request as it is made, may act just
// before one goes out, and may answer one path with 503 itself.
struct RequestLog final : Platform::Net::DelegatingHandler {
    using DelegatingHandler::DelegatingHandler;
    // The path is noted before the request is answered, so a call that ends in an error counts as
    // much as one that succeeds.
    Platform::Async::Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, Platform::Net::CancellationToken token) override
    {
        std::string const path = PathOf(request.RequestUri);
        paths.push_back(path);
        if (beforeSending)
            beforeSending(path);
        // Compared exactly. An empty unavailablePath turns this off, because PathOf returns at
        // least "/". The made-up 503 goes back without reaching the inner handler, so neither the
        // session handler nor the realm sees that request, while the repositories still get a
        // response to handle.
        if (path == unavailablePath) {
            HttpResponseMessage unavailable;
            unavailable.StatusCode = 503;
            unavailable.ReasonPhrase = "Service Unavailable";
            unavailable.RequestUri = request.RequestUri;
            co_return unavailable;
        }
        co_return co_await DelegatingHandler::SendAsync(std::move(request), std::move(token));
    }
    // Requests of the player's load: every game call but the maintenance query and the settings.
    size_t PlayerLoadRequests() const
    {
        // Counts over the whole log, including requests made before the step under test. A test
        // that compares the log exactly, or repeats a load, clears `paths` first.
        return std::count_if(paths.begin(), paths.end(),
            [](std::string const& path) { return path.starts_with("/api/v1/") && path != MaintenanceInfoPath && path != SettingsPath; });
    }
    std::vector<std::string> paths;
    std::function<void(std::string const&)> beforeSending;
    std::string unavailablePath;
};

// Receives the scenes asked for by the response handler, which is built on it. Scenes that the
// presenter asks for go to RecordingView::scenes, so the two lists tell who wanted the change.
struct RecordingScenes final : Runeholm::Injections::IScenesController {
    std::vector<std::string> loaded;
    void LoadScene(std::string key) override { loaded.push_back(key); }
};

// A history of the views asked for, not of what is on screen: hiding a view removes nothing from
// the list.
struct RecordingViewManager final : UI::IViewManager {
    std::vector<UI::ViewKey> shown;
    void ShowView(UI::ViewKey view) override { shown.push_back(view); }
    void HideView(UI::ViewKey) override { }
};

// Counts the log lines that say a token was renewed: the session handler writes one per refresh
// grant, whose request goes out on a client of its own.
class RenewalLines {
public:
    // Works on the logger's global state. Logging has to be on for lines to arrive, and the empty
    // sink keeps them out of the test's output. The subscription captures `this`, so the object
    // must stay where it is until the destructor has unsubscribed.
    RenewalLines()
    {
        LoggerUtils::CustomLogger::SetEnabled(true);
        LoggerUtils::LogConsole::SetSink([](std::string_view) {});
        _subscription = LoggerUtils::LogConsole::Subscribe([this](std::string const& message, std::string const&, LoggerUtils::LogType) {
            // The whole text has to match. If the session handler's wording changes, the count
            // stays at 0 and the renewal test fails.
            if (message == "Got new JWT from Velmira")
                ++_count;
        });
    }
    // Unsubscribes first, so that no line can reach the counter of an object being destroyed. The
    // sink and the switch are then set to fixed values, not to those found at construction, so two
    // of these must not overlap.
    ~RenewalLines()
    {
        LoggerUtils::LogConsole::Unsubscribe(_subscription);
        LoggerUtils::LogConsole::SetSink(nullptr);
        LoggerUtils::CustomLogger::SetEnabled(false);
    }
    int Count() const { return _count; }

private:
    // Atomic so that a line logged on another thread can be counted while the test reads the
    // value.
    std::atomic<int> _count { 0 };
    LoggerUtils::LogConsole::Subscription _subscription = 0;
};

// Both members are empty while the sign-in is under way. A waiting test polls for either one, then
// looks at which was set.
struct SignInOutcome final : ISignInServiceDelegate {
    std::optional<SignInResult> result;
    std::exception_ptr failure;
    void SignInSuccess(SignInResult value) override { result = std::move(value); }
    void SignInFailure(std::exception_ptr ex) override { failure = std::move(ex); }
};

// Builds the menu's object graph anew for each test, with real repositories, session handler and
// response handler, and recorders only at the edges: view, scenes, view manager and preferences.
// The realm is shared by the suite, so maintenance or a minimum version set in one test must be
// undone there, or the next test starts with it.
class MainMenuPresenterFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("main-menu"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }
    // Restarts the suite's realm on the same database; `tokenLifetime` in seconds, or the default.
    static void StartRealm(char const* tokenLifetime = nullptr)
    {
        // Without a lifetime no variable is passed, which is how a test returns to the default
        // after a run with short tokens. Callers hand realm->Url() to `api` again after a restart.
        if (tokenLifetime)
            realm->Start({ { "RUNEHOLM_REALM_TOKEN_LIFETIME", tokenLifetime } });
        else
            realm->Start();
    }
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
        // The address is known only once the realm runs, so it is set here and not where `api` is
        // constructed.
        api.SetBaseAddress(realm->Url());
        // The presenter takes its services from this container, so the bindings have to be in
        // place before Inject at the end of SetUp.
        scope.Bind<Data::Repositories::IHeroesRepository>().ToInstance(heroes);
        scope.Bind<Data::Repositories::IAssetsRepository>().ToInstance(assets);
        scope.Bind<Data::Repositories::ITeamsRepository>().ToInstance(teams);
        scope.Bind<Data::Repositories::IServerTimeRepository>().ToInstance(serverTime);
        scope.Bind<Data::Repositories::IExpeditionsRepository>().ToInstance(expeditions);
        scope.Bind<Data::Repositories::IUserRepository>().ToInstance(user);
        scope.Bind<Data::Repositories::IPveRepository>().ToInstance(pve);
        scope.Bind<Data::Repositories::ISettingsRepository>().ToInstance(settingsRepository);
        scope.Bind<Runeholm::Data::Repositories::IMaintenanceRepository>().ToInstance(maintenance);
        scope.Bind<Data::IPlayerPrefs>().ToInstance(prefs);
        scope.Bind<IVelmiraSignInService>().ToInstance(velmira);
        scope.Bind<IGoogleSignInService>().ToInstance(googleSignIn);
        scope.Bind<IConfiguratorService>().ToInstance(messages);
        scope.Bind<UI::IViewManager>().ToInstance(viewManager);
        // The component belongs to an object of the engine. The fixture keeps a plain pointer to
        // it, valid while `engine` lives.
        gameState = &engine.CreateObject("GameState").AddComponent<UI::GameState>();
        gameState->Dic = &dictionary;
        scope.Bind<UI::GameState>().ToInstance(*gameState);
        presenter.Inject(scope);
    }

    // Drives the task through the dispatcher and makes no call to engine.Frame. A start that has
    // to wait for the player to close a popup goes through PumpUntil instead.
    void Run(Platform::Async::Task<void> task) { Platform::Async::RunSync(std::move(task), std::chrono::seconds(20), dispatcher); }

    // Runs frames (the engine's clock moves 1/60 s each) until `done`, for at most 20 s.
    bool PumpUntil(std::function<bool()> const& done)
    {
        // The limit is real time, while each pass moves the engine's clock by a fixed 1/60 s, so
        // the two clocks drift apart.
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is checked before the deadline and before the first frame: one that
        // already holds returns true without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Waits up to 5 ms for work from the network, so that the loop does not spin between
            // frames.
            dispatcher.WaitForWork(std::chrono::milliseconds(5));
            engine.Frame(1.0 / 60);
        }
        return true;
    }

    // The demo account through the identity page (headless web view) and the code exchange: what
    // a sign-in hands to the presenter, without the load that follows.
    SignInResult SignInOnThePage()
    {
        // Takes the place of the presenter as the sign-in's delegate, which is why no load
        // follows.
        SignInOutcome outcome;
        Platform::Services::HeadlessWebViewFactory factory({ "demo", "demo" }, dispatcher);
        // Called for each page the web view reports. Addresses that carry no code for the
        // redirect, such as the sign-in page itself, are passed over.
        auto reached = [&](std::string const& url) {
            if (!Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl()))
                return;
            // The redirect address and the delegate have to be set before SignIn, which exchanges
            // the code and reports to that delegate.
            velmira.SetRedirectUrl(url);
            velmira.SetDelegate(&outcome);
            velmira.SignIn();
        };
        Platform::Services::WebViewCallbacks callbacks;
        callbacks.pageLoaded = reached;
        // Arriving at the redirect address counts even when the page there fails to load, because
        // the code is in the address itself.
        callbacks.pageError = [&](std::string const& url, std::string const&) { reached(url); };
        auto webView = factory.Create({}, callbacks);
        // PKCE ties the code to the verifier behind this URL, so the same `velmira` object must
        // make the URL and later exchange the code.
        webView->LoadUrl(velmira.GenerateSignInUrl(velmira.GenerateCodeVerifier()));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The throw
        // below ends the test instead, on a failure as well as on a timeout.
        EXPECT_TRUE(PumpUntil([&] { return outcome.result || outcome.failure; })) << "the sign-in did not end";
        if (!outcome.result)
            throw std::runtime_error("the demo sign-in failed");
        return *outcome.result;
    }
    // As the presenter stores a sign-in.
    void StoreSession(SignInResult const& result)
    {
        // Writing the three keys directly leaves a stored session without any load, so the next
        // StartAsync is the first to use it.
        prefs.SetString(Data::PlayerPrefsKey::AccessToken, result.AccessToken);
        prefs.SetString(Data::PlayerPrefsKey::TokenProvider, result.Provider);
        prefs.SetString(Data::PlayerPrefsKey::RefreshToken, result.RefreshToken);
    }
    // Holds only in a test that has not loaded yet, since the game state and the dictionary live
    // as long as the fixture.
    void ExpectNothingLoaded() const
    {
        EXPECT_TRUE(gameState->InventoryData.empty());
        EXPECT_TRUE(gameState->TeamData.empty());
        EXPECT_TRUE(gameState->UserNick.empty());
        EXPECT_TRUE(dictionary.GetCardModel("ordinary")->Evolve.empty()) << "the rarities reached the catalogue";
    }
    void ExpectLoadedIntoTheCity() const
    {
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(view.errors.empty()) << view.errors.front();
        EXPECT_EQ(view.scenes, std::vector<std::string> { "City" });
        // The load makes thirteen requests. With the maintenance query and the settings, which are
        // not counted here, a full start makes fifteen.
        EXPECT_EQ(requests->PlayerLoadRequests(), 13u);
        EXPECT_FALSE(gameState->InventoryData.empty());
        EXPECT_EQ(gameState->TeamData.size(), 3u);
        EXPECT_FALSE(gameState->UserNick.empty());
    }

    // A failed ASSERT leaves only this helper and the test goes on, so a refused command shows up
    // first in the output and may be followed by other failures. At least one argument is needed
    // for the message.
    static void Admin(std::vector<std::string> const& arguments) { ASSERT_EQ(realm->Admin(arguments), 0) << arguments.front(); }

    // Set before the first fixture is constructed. The member initialisers below already use it,
    // even in a test that SetUp then skips.
    static inline TestSupport::TestRealm* realm = nullptr;
    // The order of the members from here on matters: they are constructed from top to bottom and
    // many take references to earlier ones. They are destroyed in reverse, so the presenter goes
    // before the view, the container and the services it was given.
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Platform::Engine::Engine engine { dispatcher };
    MemoryPrefs prefs;
    // The process id in the name keeps test processes that run at the same time from sharing one
    // preferences file.
    Platform::Engine::PlayerPrefs enginePrefs { realm->Folder() / ("prefs-" + std::to_string(getpid())) };
    RecordingScenes scenes;
    Runeholm::Injections::HttpResponseHandler responses { scenes };
    Data::GoogleAccountPrefsStore googleAccounts { prefs };
    Platform::Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Platform::Services::DesktopFirebase firebase;
    GoogleSignInService googleSignIn { google, firebase };
    FirebaseMessagesService messages { firebase };
    // Wraps the session handler, so the log sees a request before anything is done about its
    // token. The shared pointer lets tests read the log that the client is using.
    std::shared_ptr<RequestLog> requests
        = std::make_shared<RequestLog>(std::make_shared<Data::SessionHandler>(prefs, responses, nullptr, google, enginePrefs, dispatcher));
    Platform::Net::HttpClient api { requests };
    Data::Repositories::HeroesRepository heroes { api, responses };
    Data::Repositories::AssetsRepository assets { api, responses };
    Data::Repositories::TeamsRepository teams { api, responses };
    Data::Repositories::ServerTimeRepository serverTime { api, responses };
    Data::Repositories::ExpeditionsRepository expeditions { api, responses };
    Data::Repositories::UserRepository user { api, responses };
    Data::Repositories::PveRepository pve { api, responses };
    Data::Repositories::SettingsRepository settingsRepository { api, responses };
    Runeholm::Data::Repositories::MaintenanceRepository maintenance { api, responses };
    // Uses the same client as the game's repositories, so the code exchange of a sign-in lands in
    // the request log too.
    Data::Repositories::OAuthTokenRepository oauth { api, responses };
    VelmiraSignInService velmira { oauth };
    UI::Dictionary dictionary = UI::Dictionary::WithEditorDefaults();
    UI::GameState* gameState = nullptr;
    Platform::Di::Container scope;
    RecordingView view;
    RecordingViewManager viewManager;
    MainMenuPresenter presenter { view };
};

} // namespace

TEST_F(MainMenuPresenterFlow, WithoutAStoredSessionOnlyTheMaintenanceQueryIsMade)
{
    Run(presenter.StartAsync());
    // The suffix is ten characters long, so finding it at size minus 10 means that the version
    // ends with it. "1.2 (1007705)" has 13 characters and the match is at 3.
    EXPECT_EQ(view.version.find(" (1007705)"), view.version.size() - 10);
    EXPECT_TRUE(view.scenes.empty());
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.loading, 0);
    EXPECT_EQ(requests->paths, std::vector<std::string> { MaintenanceInfoPath });
    EXPECT_TRUE(gameState->InventoryData.empty());
}

// A windowless run's own press: only once the checks let a player use the buttons, and once a run
// however often the menu starts again.
TEST_F(MainMenuPresenterFlow, AWindowlessRunPressesTheSignInButtonOnceWhenThePlayerCould)
{
    AutoSignIn autoSignIn;
    scope.Bind<AutoSignIn>().ToInstance(autoSignIn);
    // Injected a second time, because SetUp ran Inject before AutoSignIn was bound.
    presenter.Inject(scope);

    Admin({ "maintenance", "start", "--for", "5" });
    // This start is stopped by maintenance and must not use up the single press, which the next
    // start still makes.
    Run(presenter.StartAsync());
    Admin({ "maintenance", "end" });
    EXPECT_EQ(view.signInPresses, 0) << "the maintenance screen covers the buttons";

    Run(presenter.StartAsync());
    EXPECT_EQ(view.signInPresses, 1);
    Run(presenter.StartAsync());
    EXPECT_EQ(view.signInPresses, 1) << "a second start of the menu presses nothing";
    // The view only counts the press, so no sign-in follows it and nothing is loaded.
    EXPECT_EQ(requests->PlayerLoadRequests(), 0u);
}

TEST_F(MainMenuPresenterFlow, AnAddressThatIsNotTheRedirectLeavesTheWebViewOpen)
{
    // The first address has a code with a parameter after it, but is not the redirect address. The
    // second is the redirect address, but its code is the last parameter with nothing behind it.
    // Neither may close the web view or start loading.
    presenter.VelmiraWebViewRedirect(realm->Url() + "/identity/connect/authorize?code=x&y=1");
    presenter.VelmiraWebViewRedirect(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=last");
    EXPECT_EQ(view.webViewsClosed, 0);
    EXPECT_EQ(view.loading, 0);
}

TEST_F(MainMenuPresenterFlow, ASignInThroughThePageStoresTheTokensFillsTheStateAndOpensTheCity)
{
    Platform::Services::HeadlessWebViewFactory factory({ "demo", "demo" }, dispatcher);
    Platform::Services::WebViewCallbacks callbacks;
    // Here the presenter itself is told of each page, so picking out the redirect, the code
    // exchange, the storing and the load all run through its own code.
    callbacks.pageLoaded = [&](std::string const& url) { presenter.VelmiraWebViewRedirect(url); };
    callbacks.pageError = [&](std::string const& url, std::string const&) { presenter.VelmiraWebViewRedirect(url); };
    auto webView = factory.Create({}, callbacks);
    // Makes the presenter hand its sign-in address to the view. The recording view only stores it,
    // so the test passes it on to the headless web view.
    presenter.VelmiraWebViewPresented();
    ASSERT_EQ(view.loadedUrls.size(), 1u);
    webView->LoadUrl(view.loadedUrls[0]);

    // The result is not checked: after a timeout the list of scenes is still empty and the
    // comparison below fails.
    PumpUntil([&] { return !view.scenes.empty() || !view.errors.empty(); });
    ASSERT_TRUE(view.errors.empty()) << view.errors[0];
    ASSERT_EQ(view.scenes, std::vector<std::string> { "City" });
    EXPECT_EQ(view.webViewsClosed, 1);
    EXPECT_EQ(prefs.GetString(Data::PlayerPrefsKey::TokenProvider), "Velmira");
    EXPECT_FALSE(prefs.GetString(Data::PlayerPrefsKey::AccessToken).empty());
    EXPECT_FALSE(prefs.GetString(Data::PlayerPrefsKey::RefreshToken).empty());
    EXPECT_FALSE(gameState->InventoryData.empty());
    EXPECT_EQ(gameState->TeamData.size(), 3u);
    EXPECT_FALSE(gameState->UserNick.empty());
    EXPECT_EQ(gameState->Abilities.size(), 11u);
    EXPECT_FALSE(dictionary.GetCardModel("ordinary")->Evolve.empty());

    // A second start with the stored session loads again without the page.
    UI::GameState* previous = gameState;
    // Cleared so that what is found afterwards can only come from the second load.
    view.scenes.clear();
    previous->InventoryData.clear();
    Run(presenter.StartAsync());
    EXPECT_EQ(view.scenes, std::vector<std::string> { "City" });
    EXPECT_FALSE(previous->InventoryData.empty());
    EXPECT_GT(view.loading, 0); // the loading state is not ended before the scene changes
}

TEST_F(MainMenuPresenterFlow, ARefusedLoadShowsTheErrorAndLoadsNothing)
{
    // Well formed and far from expiry, so it is sent as it is; the realm did not sign it.
    prefs.SetString(Data::PlayerPrefsKey::AccessToken,
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
        "eyJzdWIiOiJub2JvZHkiLCJleHAiOjQxMDI0NDQ4MDB9.bm90IHNpZ25lZCBieSB0aGUgcmVhbG0");
    prefs.SetString(Data::PlayerPrefsKey::TokenProvider, "Velmira");
    Run(presenter.StartAsync());
    EXPECT_TRUE(view.scenes.empty());
    // One message for the failed load. The loading balance returns to zero because the player
    // stays on the menu.
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.loading, 0);
    EXPECT_TRUE(gameState->InventoryData.empty());
}

TEST_F(MainMenuPresenterFlow, RunningMaintenanceShowsItsScreenAndStopsTheStart)
{
    // The session is stored before maintenance begins, so it is maintenance, and not a missing
    // session, that keeps the player's data from being loaded.
    StoreSession(SignInOnThePage());
    Admin({ "maintenance", "start", "--for", "5" });
    Run(presenter.StartAsync());
    // Ended before the checks, so that the realm is open again for the next test whatever they
    // find.
    Admin({ "maintenance", "end" });
    EXPECT_EQ(viewManager.shown, std::vector<UI::ViewKey> { UI::ViewKey::MaintenanceScreen });
    EXPECT_TRUE(view.scenes.empty());
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.loading, 0);
    // The log still holds the requests of the sign-in above. They do not count as part of the
    // player's load.
    EXPECT_EQ(requests->PlayerLoadRequests(), 0u);
}

TEST_F(MainMenuPresenterFlow, PlannedMaintenanceIsConfirmedBeforeAnythingIsLoaded)
{
    auto& popup = engine.CreateObject("InfoPopup").AddComponent<UI::InfoManager>().GetGameObject();
    // One frame lets the popup component start, after which the popup has to be hidden. Otherwise
    // the wait for the notice below would end at once.
    engine.Frame(1.0 / 60);
    ASSERT_FALSE(popup.ActiveSelf());
    StoreSession(SignInOnThePage());
    requests->paths.clear();
    Admin({ "maintenance", "plan", "--in", "10", "--for", "30" });

    // Started without waiting for its end, so the test can play the player while the start is held
    // up by the notice.
    Platform::Async::CapturedTask<void> start(presenter.StartAsync());
    ASSERT_TRUE(PumpUntil([&] { return popup.ActiveSelf(); })) << "the notice was not shown";
    int frames = 0;
    // The counter is raised before each frame and passes 120 on the 121st check, so 120 frames
    // have run: 120 / 60 = 2 s.
    PumpUntil([&] { return ++frames > 120; }); // two seconds of engine time with the notice open
    // A session is stored, so the load could go ahead. It must wait until the notice is closed.
    EXPECT_EQ(requests->paths, std::vector<std::string> { MaintenanceInfoPath });
    EXPECT_FALSE(start.IsDone());

    popup.SetActive(false); // the player closes the notice
    ASSERT_TRUE(PumpUntil([&] { return start.IsDone(); }));
    start.Take();
    ExpectLoadedIntoTheCity();
    Admin({ "maintenance", "cancel" });
}

TEST_F(MainMenuPresenterFlow, AnAccessTokenExpiredBeforeTheLoadIsRenewedOnceAndTheLoadGoesOn)
{
    // A realm that issues tokens for 10 s: they arrive already inside the renewal margin.
    StartRealm("10");
    api.SetBaseAddress(realm->Url());
    StoreSession(SignInOnThePage());
    std::string const expired = prefs.GetString(Data::PlayerPrefsKey::AccessToken);
    std::string const refresh = prefs.GetString(Data::PlayerPrefsKey::RefreshToken);
    // Makes sure of the starting point: without an expired token the start would have nothing to
    // renew.
    ASSERT_TRUE(Data::JWTService().IsJwtExpired(expired));
    // Back to the default lifetime, so that the renewed token is not expired on arrival. The
    // database stays the same, so the refresh token issued before the restart is still known.
    StartRealm();
    api.SetBaseAddress(realm->Url());
    requests->paths.clear();
    // Created after the sign-in, so that only renewals made by the start are counted.
    RenewalLines renewals;

    Run(presenter.StartAsync());
    ExpectLoadedIntoTheCity();
    // Fifteen is the thirteen of the load plus the maintenance query and the settings. They must
    // share one renewal, not ask for one each.
    EXPECT_EQ(renewals.Count(), 1) << "one refresh grant for the fifteen requests";
    std::string const renewed = prefs.GetString(Data::PlayerPrefsKey::AccessToken);
    EXPECT_NE(renewed, expired);
    EXPECT_FALSE(Data::JWTService().IsJwtExpired(renewed));
    EXPECT_NE(prefs.GetString(Data::PlayerPrefsKey::RefreshToken), refresh) << "the refresh token rotates";
    EXPECT_EQ(prefs.GetString(Data::PlayerPrefsKey::TokenProvider), "Velmira");
}

TEST_F(MainMenuPresenterFlow, AMinimumVersionAboveOursShowsTheUpdatePanelAndLoadsNothing)
{
    StoreSession(SignInOnThePage());
    // The rows are built from the running version, so they hold when it changes. With "1.2" the
    // second row asks for "1.2.0", which already requires an update.
    std::string const ours = Platform::Engine::Application::Version();
    struct Case {
        std::string minimum;
        bool updateRequired;
        char const* why;
    };
    // The rows that load nothing come first: the last one fills the state.
    for (auto const& row : { Case { "999.0", true, "far above ours" },
             Case { ours + ".0", true, "ours with one more part: a missing part counts below 0" }, Case { ours, false, "ours exactly" } }) {
        SCOPED_TRACE(row.why);
        Admin({ "setting", "minimal-client-version", row.minimum });
        view = RecordingView {};
        requests->paths.clear();
        Run(presenter.StartAsync());
        EXPECT_EQ(view.updatePanels, row.updateRequired ? 1 : 0);
        if (row.updateRequired) {
            EXPECT_TRUE(view.scenes.empty());
            EXPECT_TRUE(view.errors.empty());
            EXPECT_EQ(view.loading, 0);
            // The settings are left out of this count, so asking for them does not break the
            // check.
            EXPECT_EQ(requests->PlayerLoadRequests(), 0u);
            ExpectNothingLoaded();
        } else {
            ExpectLoadedIntoTheCity();
        }
    }
    // The setting is kept in the realm's database, which outlives this test and a restart.
    Admin({ "setting", "minimal-client-version", "--reset" });
}

TEST_F(MainMenuPresenterFlow, A503DuringTheLoadAsksForTheMainMenuAndWritesNothing)
{
    // Held in a variable and not stored: each row hands it straight to the presenter as a finished
    // sign-in. StartAsync and its maintenance query are not involved.
    SignInResult const session = SignInOnThePage();
    struct Case {
        char const* why;
        std::string unavailablePath;
        bool realmInMaintenance;
        // How often the response handler has to ask for the main menu: once for each 503. A single
        // refused path gives 1, and the settings plus the thirteen give 14.
        size_t mainMenuRequests;
    };
    for (auto const& row : { Case { "the first of the thirteen answers 503", "/api/v1/heroes/list-server", false, 1 },
             Case { "the last of the thirteen answers 503", "/api/v1/pve/list-multipliers", false, 1 },
             // The settings and all thirteen answer 503.
             Case { "maintenance started while the player signed in", "", true, 14 } }) {
        SCOPED_TRACE(row.why);
        if (row.realmInMaintenance) {
            Admin({ "maintenance", "start", "--for", "5" });
            StartRealm(); // a realm starting in maintenance answers 503 from its first request
            api.SetBaseAddress(realm->Url());
        }
        view = RecordingView {};
        scenes.loaded.clear();
        // Empty in the last row, where the realm itself refuses the requests and the log lets them
        // all through.
        requests->unavailablePath = row.unavailablePath;
        presenter.SignInSuccess(session);
        ASSERT_TRUE(PumpUntil([&] { return !view.errors.empty() || !view.scenes.empty(); }));
        // Compares number and names at once. The 14 of the last row also show that a refused
        // request does not keep the others from being sent.
        EXPECT_EQ(scenes.loaded, std::vector<std::string>(row.mainMenuRequests, "MainMenu"));
        EXPECT_TRUE(view.scenes.empty());
        ASSERT_EQ(view.errors.size(), 1u);
        EXPECT_THAT(view.errors[0], ::testing::HasSubstr("503"));
        EXPECT_EQ(view.loading, 0);
        // In the first two rows only one path is refused, yet none of the other answers may reach
        // the state: the load writes all of its data or nothing. The rows share one game state,
        // which works because none of them fills it.
        ExpectNothingLoaded();
    }
    Admin({ "maintenance", "end" });
}
