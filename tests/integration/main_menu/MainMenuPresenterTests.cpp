// The main menu's presenter against a realm: a stored session loads the player and opens the
// city; without one only the maintenance query is made; a sign-in stores its tokens and loads.
#include "main_menu/MainMenuPresenter.h"

#include "api/OAuthTokenRepository.h"
#include "api/repositories/AssetsRepository.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/net/http/DelegatingHandler.h"
#include "platform/net/http/HttpClientHandler.h"
#include "platform/services/HeadlessWebViewFactory.h"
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
#include "core/PlayerPrefsKey.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Engine.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/ChildProcess.h"
#include "platform/services/EmbeddedRealm.h"
#include "shell/IViewManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace Runeholm::UI::MainMenu;
namespace fs = std::filesystem;

namespace {

struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

// The secure store's contract without its encryption, which has tests of its own.
struct MemoryPrefs final : Data::IPlayerPrefs {
    std::map<std::string, std::string> values;
    void SetString(std::string const& key, std::string const& value) override { values[key] = value; }
    std::string GetString(std::string const& key) override { return GetString(key, ""); }
    std::string GetString(std::string const& key, std::string const& fallback) override
    {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void DeleteString(std::string const& key) override { values.erase(key); }
    bool HasKey(std::string const& key) override { return values.contains(key); }
    void DeleteAll() override { values.clear(); }
};

struct RecordingView final : IMainMenuView {
    std::vector<std::string> scenes, errors, loadedUrls;
    std::string version;
    int loading = 0, updatePanels = 0, webViewsClosed = 0;
    void WebViewLoadUrl(std::string url) override { loadedUrls.push_back(url); }
    void CloseVelmiraWebView() override { ++webViewsClosed; }
    void SetAppVersion(std::string value) override { version = value; }
    void ShowUpdateAppView() override { ++updatePanels; }
    void LoadScene(std::string name) override { scenes.push_back(name); }
    void ShowError(std::string message, std::string) override { errors.push_back(message); }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { ++loading; }
    void StopLoadingAnimation() override { --loading; }
    void StartRoutine(Platform::Engine::Routine) override { }
};

// The stored access token as the bearer of every request (the session handler's part, without
// its renewals, which have tests of their own).
struct BearerFromPrefs final : Platform::Net::DelegatingHandler {
    explicit BearerFromPrefs(MemoryPrefs& prefs)
        : DelegatingHandler(std::make_shared<Platform::Net::HttpClientHandler>()), prefs(prefs) { }
    Platform::Async::Task<Platform::Net::HttpResponseMessage> SendAsync(Platform::Net::HttpRequestMessage request,
                                                                        Platform::Net::CancellationToken token) override
    {
        if (prefs.HasKey(Data::PlayerPrefsKey::AccessToken))
            request.Headers.Set("Authorization", "Bearer " + prefs.GetString(Data::PlayerPrefsKey::AccessToken));
        return DelegatingHandler::SendAsync(std::move(request), std::move(token));
    }
    MemoryPrefs& prefs;
};

struct RecordingViewManager final : UI::IViewManager {
    std::vector<UI::ViewKey> shown;
    void ShowView(UI::ViewKey view) override { shown.push_back(view); }
    void HideView(UI::ViewKey) override { }
};

class MainMenuPresenterFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string const program = Platform::Services::EmbeddedRealm::LocateProgram();
        if (program.empty())
            return;
        folder = fs::temp_directory_path() / ("rh-main-menu-" + std::to_string(getpid()));
        fs::remove_all(folder);
        realm = new Platform::Services::EmbeddedRealm(program, folder / "realm.db");
        auto& settings = Data::DeploymentSettings::Current();
        settings.Set(Data::DeploymentSettings::API_BASE_URL, realm->Url());
        settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, realm->Url() + "/identity");
        Data::EnvironmentConst::Reset();
    }
    static void TearDownTestSuite()
    {
        delete realm;
        realm = nullptr;
        fs::remove_all(folder);
    }
    void SetUp() override
    {
        if (!realm)
            GTEST_SKIP() << "runeholm-realm was not built";
        api.SetBaseAddress(realm->Url());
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
        scope.Bind<UI::IViewManager>().ToInstance(viewManager);
        gameState = &engine.CreateObject("GameState").AddComponent<UI::GameState>();
        gameState->Dic = &dictionary;
        scope.Bind<UI::GameState>().ToInstance(*gameState);
        presenter.Inject(scope);
    }

    void Run(Platform::Async::Task<void> task) { Platform::Async::RunSync(std::move(task), std::chrono::seconds(20), dispatcher); }

    static inline Platform::Services::EmbeddedRealm* realm = nullptr;
    static inline fs::path folder;
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Platform::Engine::Engine engine{dispatcher};
    MemoryPrefs prefs;
    Platform::Net::HttpClient api{std::make_shared<BearerFromPrefs>(prefs)};
    AnyStatus statuses;
    Data::Repositories::HeroesRepository heroes{api, statuses};
    Data::Repositories::AssetsRepository assets{api, statuses};
    Data::Repositories::TeamsRepository teams{api, statuses};
    Data::Repositories::ServerTimeRepository serverTime{api, statuses};
    Data::Repositories::ExpeditionsRepository expeditions{api, statuses};
    Data::Repositories::UserRepository user{api, statuses};
    Data::Repositories::PveRepository pve{api, statuses};
    Data::Repositories::SettingsRepository settingsRepository{api, statuses};
    Runeholm::Data::Repositories::MaintenanceRepository maintenance{api, statuses};
    Data::Repositories::OAuthTokenRepository oauth{api, statuses};
    VelmiraSignInService velmira{oauth};
    UI::Dictionary dictionary = UI::Dictionary::WithEditorDefaults();
    UI::GameState* gameState = nullptr;
    Platform::Di::Container scope;
    RecordingView view;
    RecordingViewManager viewManager;
    MainMenuPresenter presenter{view};

    // The realm's own admin command on the suite's database.
    static void Admin(std::vector<std::string> arguments)
    {
        std::vector<std::string> argv = {Platform::Services::EmbeddedRealm::LocateProgram(), "admin", "--db",
                                         (folder / "realm.db").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Platform::Services::ChildProcess admin(argv);
        std::string line;
        while (admin.ReadLine(line)) { }
        admin.Finish();
    }
};

} // namespace

TEST_F(MainMenuPresenterFlow, WithoutAStoredSessionOnlyTheMaintenanceQueryIsMade)
{
    Run(presenter.StartAsync());
    EXPECT_EQ(view.version.find(" (1007705)"), view.version.size() - 10);
    EXPECT_TRUE(view.scenes.empty());
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.loading, 0);
    EXPECT_TRUE(gameState->InventoryData.empty());
}

TEST_F(MainMenuPresenterFlow, AnAddressThatIsNotTheRedirectLeavesTheWebViewOpen)
{
    presenter.VelmiraWebViewRedirect(realm->Url() + "/identity/connect/authorize?code=x&y=1");
    presenter.VelmiraWebViewRedirect(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=last");
    EXPECT_EQ(view.webViewsClosed, 0);
    EXPECT_EQ(view.loading, 0);
}

TEST_F(MainMenuPresenterFlow, ASignInThroughThePageStoresTheTokensFillsTheStateAndOpensTheCity)
{
    Platform::Services::HeadlessWebViewFactory factory({"demo", "demo"}, dispatcher);
    Platform::Services::WebViewCallbacks callbacks;
    callbacks.pageLoaded = [&](std::string const& url) { presenter.VelmiraWebViewRedirect(url); };
    callbacks.pageError = [&](std::string const& url, std::string const&) { presenter.VelmiraWebViewRedirect(url); };
    auto webView = factory.Create({}, callbacks);
    presenter.VelmiraWebViewPresented();
    ASSERT_EQ(view.loadedUrls.size(), 1u);
    webView->LoadUrl(view.loadedUrls[0]);

    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view.scenes.empty() && view.errors.empty() && std::chrono::steady_clock::now() < deadline) {
        dispatcher.WaitForWork(std::chrono::milliseconds(100));
        dispatcher.Drain();
    }
    ASSERT_TRUE(view.errors.empty()) << view.errors[0];
    ASSERT_EQ(view.scenes, std::vector<std::string>{"City"});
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
    view.scenes.clear();
    previous->InventoryData.clear();
    Run(presenter.StartAsync());
    EXPECT_EQ(view.scenes, std::vector<std::string>{"City"});
    EXPECT_FALSE(previous->InventoryData.empty());
    EXPECT_GT(view.loading, 0); // the loading state is not ended before the scene changes
}

TEST_F(MainMenuPresenterFlow, ARefusedLoadShowsTheErrorAndLoadsNothing)
{
    prefs.SetString(Data::PlayerPrefsKey::AccessToken, "not-a-token");
    prefs.SetString(Data::PlayerPrefsKey::TokenProvider, "Velmira");
    Run(presenter.StartAsync());
    EXPECT_TRUE(view.scenes.empty());
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.loading, 0);
    EXPECT_TRUE(gameState->InventoryData.empty());
}

TEST_F(MainMenuPresenterFlow, RunningMaintenanceShowsItsScreenAndStopsTheStart)
{
    prefs.SetString(Data::PlayerPrefsKey::AccessToken, "stored");
    prefs.SetString(Data::PlayerPrefsKey::TokenProvider, "Velmira");
    Admin({"maintenance", "start", "--for", "5"});
    Run(presenter.StartAsync());
    Admin({"maintenance", "end"});
    EXPECT_EQ(viewManager.shown, std::vector<UI::ViewKey>{UI::ViewKey::MaintenanceScreen});
    EXPECT_TRUE(view.scenes.empty());
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.loading, 0);
}
