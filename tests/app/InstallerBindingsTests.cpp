// The installers' bindings as the client builds them: every contract resolves, shared roles are one
// object, and scene objects are the scene's own while project objects stay the same.
#include "app/CitySceneInstaller.h"
#include "app/GameClient.h"

#include "api/IHttpResponseHandler.h"
#include "api/IImagesRepository.h"
#include "api/IOAuthTokenRepository.h"
#include "api/SessionHandler.h"
#include "api/repositories/IAssetsRepository.h"
#include "api/repositories/IExpeditionsRepository.h"
#include "api/repositories/IHeroesRepository.h"
#include "api/repositories/IMaintenanceRepository.h"
#include "api/repositories/IPackagesRepository.h"
#include "api/repositories/IPveRepository.h"
#include "api/repositories/IServerTimeRepository.h"
#include "api/repositories/ISettingsRepository.h"
#include "api/repositories/ITeamsRepository.h"
#include "api/repositories/IUserRepository.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/IFileIO.h"
#include "core/IPlayerPrefs.h"
#include "hubs/connection/EventsHubConnectionFactory.h"
#include "hubs/connection/IEventsHub.h"
#include "hubs/connection/IPveHub.h"
#include "hubs/connection/PveHubConnectionFactory.h"
#include "hubs/events/IEventsRepository.h"
#include "hubs/session/IPveSessionLogger.h"
#include "hubs/session/IPveSessionRepository.h"
#include "main_menu/IConfiguratorService.h"
#include "main_menu/IFirebaseMessagesService.h"
#include "main_menu/IGoogleSignInService.h"
#include "main_menu/IVelmiraSignInService.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/IFirebase.h"
#include "platform/services/IGoogleSignIn.h"
#include "shell/ErrorManager.h"
#include "shell/GameState.h"
#include "shell/IScenesController.h"
#include "shell/IViewManager.h"
#include "shell/Settings.h"
#include "shell/ViewManager.h"

#include <gtest/gtest.h>

namespace {

namespace Repos = ::Data::Repositories;
namespace Hubs = ::Data::SignalRHub;
namespace Menu = Runeholm::UI::MainMenu;
using Platform::Di::Container;

// The most derived object behind a contract, so that two roles of one object compare equal.
template<typename T> void const* ObjectOf(Container& scope)
{
    // A contract that fails to resolve becomes a test failure carrying the container's message,
    // and the null returned lets the caller go on to its remaining contracts, so one run reports
    // them all.
    try {
        // Casting to void const* gives the start of the whole object, while two interfaces of one
        // object may sit at different offsets inside it and compare unequal. The cast compiles
        // only for polymorphic types, so a plain class is compared by its own address.
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<void const*>(&scope.Resolve<T>());
        else
            return &scope.Resolve<T>();
    } catch (std::exception const& error) {
        ADD_FAILURE() << error.what();
        return nullptr;
    }
}

template<typename... T> std::vector<void const*> ObjectsOf(Container& scope)
{
    // A braced list is evaluated from left to right, so contracts resolve in the order they are
    // written and index i means the same contract in two results of one list.
    return { ObjectOf<T>(scope)... };
}

// The contracts expected to be one object for the whole run. Tests compare the returned vectors as
// a whole, so a single contract that resolves to another object makes them unequal.
auto ProjectObjects(Container& scope)
{
    return ObjectsOf<Runeholm::Injections::IScenesController, Runeholm::Data::IHttpResponseHandler, ::Data::IPlayerPrefs,
        Platform::Services::IFirebase, Platform::Services::IGoogleSignIn, ::Data::SessionHandler, Platform::Net::HttpClient,
        ::Data::IFileIO, Hubs::EventsHubConnectionFactory, Hubs::IEventsHub, Repos::IEventsRepository,
        Runeholm::Data::Repositories::IMaintenanceRepository, UI::IViewManager>(scope);
}

// What the city finds among the objects carried over from the main menu.
auto CarriedObjects(Container& scope)
{
    return ObjectsOf<UI::GameState, UI::Settings>(scope);
}

// The repositories the City's installer binds. They are expected to differ between two scene
// scopes, the opposite of ProjectObjects.
auto CityObjects(Container& scope)
{
    return ObjectsOf<Repos::IAssetsRepository, Repos::ITeamsRepository, Repos::IExpeditionsRepository, Repos::IHeroesRepository,
        Repos::IPveRepository, Repos::IPackagesRepository, Repos::IUserRepository>(scope);
}

// Runs the real client without a window and leaves it on a settled main menu before each test
// body. Tests then move between scenes with Visit and compare the addresses that ObjectsOf
// collects from the scopes.
class InstallerBindings : public ::testing::Test {
protected:
    // A server address that is never called, so that no realm is started for the run.
    void SetUp() override
    {
        // The settings are shared by the process and must be in place before Start, because the
        // main menu sends its first request as soon as it runs.
        auto& settings = ::Data::DeploymentSettings::Current();
        settings.Set(::Data::DeploymentSettings::API_BASE_URL, "http://127.0.0.1:9");
        settings.Set(::Data::DeploymentSettings::OAUTH_API_BASE_URL, "http://127.0.0.1:9/identity");
        ::Data::EnvironmentConst::Reset();
        client.Start();
        runner.RunFrames(1);
        SettleMainMenu();
    }

    // The main menu asks for the maintenance state as it starts; the refused connection must be
    // answered (an error popup) before the client goes, or the request outlives it.
    void SettleMainMenu()
    {
        auto* errors = UI::ErrorManager::Instance();
        ASSERT_NE(errors, nullptr);
        // Waits for work on the dispatcher between frames, so that the refused connection's
        // completion is picked up without spinning. The condition is the popup itself becoming
        // active, and the last argument bounds the wait.
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                dispatcher.WaitForWork(std::chrono::milliseconds(1));
                return errors->ErrorObj->ActiveSelf();
            },
            10000));
        // Hidden again so that a later call waits for a new popup: a test that returns to the main
        // menu settles it a second time, and a popup left active would end that wait at once.
        errors->ErrorObj->SetActive(false);
    }
    void TearDown() override { ::Data::EnvironmentConst::Reset(); }

    // Loads the scene through the project's own controller, runs a frame and returns the scope
    // that is current afterwards. The scope belongs to that scene, so callers finish with it
    // before the next visit.
    Container& Visit(std::string scene)
    {
        client.Project().Resolve<Runeholm::Injections::IScenesController>().LoadScene(std::move(scene));
        runner.RunFrames(1);
        return *client.Scopes().Scene();
    }

    // The one network completions are posted to.
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    // Built on the same dispatcher that SettleMainMenu waits on. The runner below takes the
    // client's engine, so it must stay declared after the client.
    Runeholm::App::GameClient client { dispatcher };
    Platform::Engine::HeadlessRunner runner { client.GetEngine() };
};

} // namespace

TEST_F(InstallerBindings, EveryContractResolvesAndProjectObjectsOutliveTheScenes)
{
    ASSERT_EQ(client.GetEngine().ActiveSceneName(), "MainMenu");
    // Addresses are recorded before any scene change, as the reference for the later comparisons.
    auto const project = ProjectObjects(client.Project());

    Container& menu = *client.Scopes().Scene();
    // The scene's scope has the project as its parent, so asking through it must reach the same
    // objects and not make second ones.
    EXPECT_EQ(ProjectObjects(menu), project);
    // The result is dropped on purpose: ObjectOf already reports a contract that does not resolve.
    ObjectsOf<Repos::IAssetsRepository, Repos::IHeroesRepository, Repos::ITeamsRepository, Repos::IServerTimeRepository,
        Repos::IExpeditionsRepository, Repos::IUserRepository, Repos::IPveRepository, Repos::IImagesRepository,
        Repos::IOAuthTokenRepository, Menu::IGoogleSignInService, Menu::IVelmiraSignInService, Repos::ISettingsRepository>(menu);
    // One object plays both roles here. The interfaces are unrelated types, so the comparison
    // relies on ObjectOf returning the address of the whole object.
    EXPECT_EQ(ObjectOf<Menu::IFirebaseMessagesService>(menu), ObjectOf<Menu::IConfiguratorService>(menu));

    Container& city = Visit("City");
    CityObjects(city);
    CarriedObjects(city);
    // TryResolve answers null for an absent binding where Resolve throws, which makes it the way
    // to check that something is not bound.
    EXPECT_EQ(client.Project().TryResolve<Repos::IUserRepository>(), nullptr) << "city repositories belong to the scene";

    Container& battle = Visit("Battle");
    ObjectsOf<Hubs::PveHubConnectionFactory, Hubs::IPveHub, ::UI::Battle::IPveSessionLogger, Repos::IPveSessionRepository,
        Repos::IHeroesRepository>(battle);
    EXPECT_EQ(ProjectObjects(battle), project);

    // A second visit shows that the City can be composed again after another scene has replaced
    // it, over the same project objects.
    Container& cityAgain = Visit("City");
    CityObjects(cityAgain);
    EXPECT_EQ(ProjectObjects(cityAgain), project);
}

TEST_F(InstallerBindings, AnotherSceneScopeMakesItsOwnSceneObjectsOverTheSameProject)
{
    Container& live = Visit("City");
    // A second child of the same project, filled by the installer directly without loading a
    // scene, so that two City scopes exist side by side.
    Container fresh(client.Project());
    Runeholm::Injections::CitySceneInstaller().InstallBindings(fresh);

    auto const mine = CityObjects(fresh);
    auto const theirs = CityObjects(live);
    // Both vectors come from CityObjects, so the index pairs the same contract from each scope.
    // One shared address would mean a repository had leaked into the project.
    for (std::size_t i = 0; i < mine.size(); ++i)
        EXPECT_NE(mine[i], theirs[i]) << "binding " << i;
    EXPECT_EQ(ProjectObjects(fresh), ProjectObjects(live));
    // The game state and the settings are found among live objects and not made by the scope, so
    // both scopes must reach the same ones.
    EXPECT_EQ(CarriedObjects(fresh), CarriedObjects(live));
}

TEST_F(InstallerBindings, SharedObjectsAreMadeOnceAndEachMainMenuBringsANewGameState)
{
    auto& engine = client.GetEngine();
    // Kept only as an address to compare with later ones; nothing is read through it.
    auto* first = ObjectOf<UI::GameState>(*client.Scopes().Scene());
    Container& city = Visit("City");
    EXPECT_EQ(ObjectOf<UI::GameState>(city), first) << "the city finds the main menu's game state";
    EXPECT_EQ(ObjectOf<UI::Settings>(city), UI::Settings::instance());
    EXPECT_EQ(ObjectOf<UI::GameState>(Visit("Battle")), first);

    auto* second = ObjectOf<UI::GameState>(Visit("MainMenu"));
    // The new main menu sends a maintenance request of its own, which has to be answered before
    // the test moves on.
    SettleMainMenu();
    EXPECT_NE(second, first);
    EXPECT_EQ(ObjectOf<UI::GameState>(Visit("City")), second);
    EXPECT_EQ(ObjectOf<UI::GameState>(Visit("Battle")), second);

    // Checked after two main menus: the shared objects must have been reused and the old game
    // state replaced, so each tag still finds exactly one object.
    for (char const* tag : { "ViewManager", "Settings", "GameState", "ShellOverlay" })
        EXPECT_EQ(engine.FindGameObjectsWithTag(tag).size(), 1u) << tag;
    // Templates are freed with their scene: each scene brings the maintenance screen's anew.
    auto& manager = *engine.FindWithTag("ViewManager")->GetComponent<UI::ViewManager>();
    EXPECT_NE((*manager._prefabs)[UI::ViewKey::MaintenanceScreen], nullptr);
}
