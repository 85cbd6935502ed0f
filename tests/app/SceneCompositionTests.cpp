// The City scene composed as the client composes it: a binding its profile needs but the scope
// lacks fails the scene's start, naming the binding, and no half-made presenter runs.
#include "app/CitySceneBuilder.h"
#include "app/CitySceneInstaller.h"
#include "app/SharedSceneObjects.h"

#include "CityServices.h"

#include "api/GoogleAccountPrefsStore.h"
#include "api/IHttpResponseHandler.h"
#include "api/LocalSignOut.h"
#include "city/ProfileView.h"
#include "core/EnvironmentConst.h"
#include "core/SecurePlayerPrefs.h"
#include "hubs/events/IEventsRepository.h"
#include "platform/async/Spawn.h"
#include "platform/di/SceneScopes.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/ui/UiSystem.h"
#include "shell/DiContainerExtensions.h"
#include "shell/GameState.h"
#include "shell/ViewManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>

namespace {

using namespace Platform;
namespace EventsHub = ::Data::Models::EventsHub;

// Ignores every status, so that only missing bindings can make the City's start fail.
struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Net::HttpResponseMessage const&) override { }
};

// The one binding a composition is built without; Nothing gives the complete set.
enum class Leave { Nothing, EventsRepository, ViewManager, SignOut };

// Builds the main menu and then the City in its constructor, with one chosen binding left out. By
// the time a test has the object, the City has run its first frames and whatever went wrong is in
// failures.
struct CityComposition {
    explicit CityComposition(Leave missing)
    {
        project.Bind<Engine::Engine>().ToInstance(engine);
        project.Bind<Net::HttpClient>().ToInstance(api);
        project.Bind<Runeholm::Data::IHttpResponseHandler>().ToInstance(responses);
        if (missing != Leave::EventsRepository)
            services.BindHub(project);
        if (missing != Leave::SignOut)
            services.BindSignOut(project);
        // A minimal main menu: it makes only the shared objects and a game state with a known
        // nickname, which the City's profile should show later.
        engine.RegisterScene("MainMenu", [](Engine::Engine& e) {
            Runeholm::App::SharedSceneObjects::Ensure(e);
            Runeholm::App::SharedSceneObjects::CreateGameState(e).UserNick = "Ragnar";
        });
        // Builder and installer are two separate registrations: the first makes the scene's
        // objects, the second fills the scope they are injected from. Both use the same
        // cityInstaller, which must outlive the engine's scenes.
        engine.RegisterScene("City", [this](Engine::Engine& e) { Runeholm::App::CitySceneBuilder::Build(e, cityInstaller); });
        scopes.SetSceneInstaller("City", [this](Di::Container& scene) { cityInstaller.InstallBindings(scene); });

        engine.LoadScene("MainMenu");
        runner.RunFrames(1);
        // Bound only after the main menu has run, because the view manager is a scene object found
        // by its tag and SharedSceneObjects::Ensure makes it there.
        if (missing != Leave::ViewManager)
            Runeholm::Injections::DiContainerExtensions::ToSceneInstanceByTag<::UI::IViewManager, ::UI::ViewManager>(
                project.Bind<::UI::IViewManager>(), "ViewManager");
        // Set just before the City loads and cleared right after, so the list holds the City's
        // failures alone. The sink captures this and must not stay set beyond the object's life.
        Async::SetFailureSink([this](std::string const& what) { failures.push_back(what); });
        engine.LoadScene("City");
        runner.RunFrames(2);
        Async::SetFailureSink({});
    }
    ~CityComposition()
    {
        Async::SetFailureSink({});
        // Shut down while the members are still alive: the scene functions and the container refer
        // to the services, the installer and the bound instances.
        engine.Shutdown();
    }

    // Members are built in this order and destroyed in reverse. The engine needs the dispatcher,
    // the UI needs engine and renderer, and the scopes need engine and project.
    Async::MainThreadDispatcher dispatcher;
    AppTests::CityServices services { "composition" };
    AnyStatus responses;
    Net::HttpClient api;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };
    Di::Container project;
    Di::SceneScopes scopes { engine, project };
    Runeholm::Injections::CitySceneInstaller cityInstaller;
    std::vector<std::string> failures;
};

} // namespace

// Composes the City afresh for each missing binding, so no case sees the objects or failures of
// the one before.
TEST(SceneComposition, AMissingBindingFailsTheCitysStartWithItsName)
{
    struct Case {
        Leave missing;
        char const* name; // what the failure must say
    };
    // The names are written as the container prints them, with their namespaces but without the
    // leading colons.
    Case const cases[] = {
        { Leave::EventsRepository, "Data::Repositories::IEventsRepository" },
        { Leave::ViewManager, "UI::IViewManager" },
        { Leave::SignOut, "Data::LocalSignOut" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CityComposition city(c.missing);
        // The profile's, and the main screen's when it needs the same binding (the view manager).
        ASSERT_FALSE(city.failures.empty());
        // One missing binding may stop the profile and the main screen, so two failures are the
        // most expected; a third would mean the fault had spread.
        EXPECT_LE(city.failures.size(), 2u);
        // Each message must name the binding left out, so an unrelated failure cannot pass for the
        // expected one.
        for (auto const& failure : city.failures)
            EXPECT_NE(failure.find("no binding for " + std::string(c.name)), std::string::npos) << failure;
        EXPECT_TRUE(std::any_of(city.failures.begin(), city.failures.end(),
            [](std::string const& failure) { return failure.find("ProfileView.Inject") != std::string::npos; }));
        auto* view = city.engine.FindObjectOfType<UI::City::ProfileView>();
        ASSERT_NE(view, nullptr);
        // The view itself exists because the builder made it. Its empty label shows that the
        // nickname set in the main menu never reached it.
        EXPECT_EQ(view->_nick->GetText(), "") << "no presenter started the panel";
        // The profile's presenter would have connected to the events hub, so no connection is a
        // second sign that it did not run.
        EXPECT_EQ(city.services.hub.connects, 0);
    }
}

TEST(SceneComposition, WithEveryBindingTheCityStartsItsProfile)
{
    CityComposition city(Leave::Nothing);
    // The message calls front(), which is valid only for a list with entries; gtest evaluates it
    // only when the check fails, and then there is at least one.
    EXPECT_TRUE(city.failures.empty()) << city.failures.front();
    auto* view = city.engine.FindObjectOfType<UI::City::ProfileView>();
    ASSERT_NE(view, nullptr);
    // The name was set on the main menu's game state, so seeing it here proves that the state was
    // carried over, injected and shown by the presenter. With any binding missing the label stays
    // empty.
    EXPECT_EQ(view->_nick->GetText(), "Ragnar");
    EXPECT_EQ(city.services.hub.connects, 1);
}
