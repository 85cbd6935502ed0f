// Tests of the update gate against a scripted server: a newer minimum shows the update panel and
// loads nothing; a minimum that is not a version, or a failing settings request, lets the load go on.
#include "main_menu/MainMenuPresenter.h"

#include "api/GoogleAccountPrefsStore.h"
#include "api/OAuthTokenRepository.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/MaintenanceRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "core/EnvironmentConst.h"
#include "core/SecurePlayerPrefs.h"
#include "main_menu/FirebaseMessagesService.h"
#include "main_menu/GoogleSignInService.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/DesktopFirebase.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Runeholm::UI::MainMenu;
using TestSupport::ScriptedHttpServer;

namespace {

// Takes the status report without acting on it, so in the case with status 500 the update check
// itself has to cope with the failed request.
struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

// Satisfies the presenter's need for a view manager; these tests do not look at the views.
struct NoViews final : UI::IViewManager {
    void ShowView(UI::ViewKey) override { }
    void HideView(UI::ViewKey) override { }
};

// Everything the presenter takes from its scope, real where it can be, over one client; only the
// settings request is answered by the test's server.
struct MainMenuScope {
    // Binds the services and repositories to the members below. The body runs after all members
    // are built, so it can use them although the container is declared last. A new dependency of
    // the presenter needs a binding here before Inject is called.
    explicit MainMenuScope(Platform::Net::HttpClient& client)
        : client(client)
    {
        namespace Repositories = Data::Repositories;
        scope.Bind<UI::GameState>().ToInstance(state);
        scope.Bind<IGoogleSignInService>().ToInstance(googleSignIn);
        scope.Bind<IVelmiraSignInService>().ToInstance(velmira);
        scope.Bind<IConfiguratorService>().ToInstance(messages);
        scope.Bind<Repositories::ISettingsRepository>().ToInstance(settings);
        scope.Bind<Repositories::IAssetsRepository>().ToInstance(assets);
        scope.Bind<Repositories::IHeroesRepository>().ToInstance(heroes);
        scope.Bind<Repositories::ITeamsRepository>().ToInstance(teams);
        scope.Bind<Repositories::IServerTimeRepository>().ToInstance(serverTime);
        scope.Bind<Repositories::IExpeditionsRepository>().ToInstance(expeditions);
        scope.Bind<Repositories::IUserRepository>().ToInstance(user);
        scope.Bind<Repositories::IPveRepository>().ToInstance(pve);
        scope.Bind<Runeholm::Data::Repositories::IMaintenanceRepository>().ToInstance(maintenance);
        scope.Bind<Data::IPlayerPrefs>().ToInstance(prefs);
        scope.Bind<UI::IViewManager>().ToInstance(views);
    }

    // Held by reference, so the client has to outlive this object.
    Platform::Net::HttpClient& client;
    AnyStatus statuses;
    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    Platform::Engine::PlayerPrefs store { std::filesystem::temp_directory_path()
        / ("rh-update-gate-" + std::to_string(getpid()) + ".prefs") };
    // From here on the members build on one another: the secure preferences wrap the store, the
    // account store uses those preferences, and the Google sign-in takes the account store. Moving
    // one above what it needs would hand over an object that is not built yet.
    Data::SecurePlayerPrefs prefs { store, "update-gate-phrase" };
    Data::GoogleAccountPrefsStore googleAccounts { prefs };
    Platform::Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Platform::Services::DesktopFirebase firebase;
    GoogleSignInService googleSignIn { google, firebase };
    FirebaseMessagesService messages { firebase };
    // Has to stand before the sign-in service on the next line, which is built from it.
    Data::Repositories::OAuthTokenRepository tokens { client, statuses };
    VelmiraSignInService velmira { tokens };
    Data::Repositories::SettingsRepository settings { client, statuses };
    Data::Repositories::AssetsRepository assets { client, statuses };
    Data::Repositories::HeroesRepository heroes { client, statuses };
    Data::Repositories::TeamsRepository teams { client, statuses };
    Data::Repositories::ServerTimeRepository serverTime { client, statuses };
    Data::Repositories::ExpeditionsRepository expeditions { client, statuses };
    Data::Repositories::UserRepository user { client, statuses };
    Data::Repositories::PveRepository pve { client, statuses };
    Runeholm::Data::Repositories::MaintenanceRepository maintenance { client, statuses };
    NoViews views;
    UI::GameState state;
    // Declared last and so destroyed first, while the bound objects still exist.
    Platform::Di::Container scope;
};

// Counts how often the update panel is requested and ignores the presenter's other calls.
struct PanelView final : IMainMenuView {
    int updatePanels = 0;
    void WebViewLoadUrl(std::string) override { }
    void CloseVelmiraWebView() override { }
    void SetAppVersion(std::string) override { }
    void ShowUpdateAppView() override { ++updatePanels; }
    void PressVelmiraSignIn() override { }
    void LoadScene(std::string) override { }
    void ShowError(std::string, std::string) override { }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { }
    void StopLoadingAnimation() override { }
    void StartRoutine(Platform::Engine::Routine) override { }
};

} // namespace

// Runs the check for a series of minimum versions and answer codes. The presenter's return value
// and the panel shown by the view have to agree in every case.
TEST(UpdateGate, OnlyAMinimumAboveThisBuildShowsTheUpdatePanel)
{
    // The server's handler captures these two by reference and reads them at each request, so
    // assigning them in the loop changes the next answer. They are declared before the server and
    // outlive it.
    std::string minimum;
    int status = 200;
    // The same answer goes to any request, whatever its path.
    ScriptedHttpServer server([&](ScriptedHttpServer::Request const&) {
        return ScriptedHttpServer::Reply::Json(
            R"({"data":{"settings":[{"entry":"minimal-client-version","stringValue":")" + minimum + R"("}]},"error":null})", status);
    });
    Platform::Net::HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    MainMenuScope menu(client);

    std::string const ours = Platform::Engine::Application::Version(); // e.g. 0.1.0
    struct Case {
        std::string minimum;
        int status;
        bool required;
    };
    Case const cases[] = {
        { "99.0", 200, true }, { ours + ".1", 200, true }, { ours, 200, false }, { "0.0.1", 200, false }, { "", 200, false },
        { "soon", 200, false }, // not a version: counts as the lowest one
        { "99.0", 500, false }, // the request failed: the lowest one too
    };
    for (auto const& c : cases) {
        // Set before the check runs. RunSync waits for the result, so the request sees the values
        // of this case.
        minimum = c.minimum;
        status = c.status;
        // A new view and presenter per case keep the panel count at 0 or 1; the scope and its
        // client are shared by all cases.
        PanelView view;
        MainMenuPresenter presenter(view);
        presenter.Inject(menu.scope);
        EXPECT_EQ(Platform::Async::RunSync(presenter.CheckIsAppUpdateRequired()), c.required) << '"' << c.minimum << '"';
        EXPECT_EQ(view.updatePanels, c.required ? 1 : 0) << c.minimum;
    }
}
