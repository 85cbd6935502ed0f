// GameClient: wiring installers and scene layouts to the engine.
#include "app/GameClient.h"

#include "app/BattleSceneBuilder.h"
#include "app/BattleSceneInstaller.h"
#include "app/CitySceneBuilder.h"
#include "app/CitySceneInstaller.h"
#include "app/MainMenuSceneBuilder.h"
#include "app/ProjectInstaller.h"
#include "core/CustomLogger.h"
#include "hubs/connection/IEventsHub.h"
#include "shell/ScenesController.h"

namespace Runeholm::App {

using Injections::ScenesController;

GameClient::GameClient(Platform::Async::MainThreadDispatcher& dispatcher)
    : _engine(dispatcher)
    , _scopes(_engine, _project, [](Platform::Di::Container& project) { Injections::ProjectInstaller().InstallBindings(project); })
{
    // The platform's own objects, for what the installers bind.
    _project.Bind<Platform::Engine::Engine>().ToInstance(_engine);
    _project.Bind<Platform::Async::MainThreadDispatcher>().ToInstance(_engine.Dispatcher());

    _engine.RegisterScene(ScenesController::MainMenuScene,
        [this](Platform::Engine::Engine& engine) { MainMenuSceneBuilder::Build(engine, _mainSceneInstaller); });
    _engine.RegisterScene(
        ScenesController::CityScene, [this](Platform::Engine::Engine& engine) { CitySceneBuilder::Build(engine, _citySceneInstaller); });
    _engine.RegisterScene(ScenesController::BattleScene, &BattleSceneBuilder::Build);
    _scopes.SetSceneInstaller(
        ScenesController::MainMenuScene, [this](Platform::Di::Container& scene) { _mainSceneInstaller.InstallBindings(scene); });
    _scopes.SetSceneInstaller(ScenesController::CityScene, [this](Platform::Di::Container& scene) {
        // The line a run's log shows once a player is in.
        LoggerUtils::CustomLogger::Log("Scene City started");
        _citySceneInstaller.InstallBindings(scene);
    });
    _scopes.SetSceneInstaller(
        ScenesController::BattleScene, [](Platform::Di::Container& scene) { Injections::BattleSceneInstaller().InstallBindings(scene); });
}

GameClient::~GameClient()
{
    _engine.Shutdown();
    // The scene's scope goes with its objects, as on every scene change; the tasks its presenters
    // and services started go with them, unresumed, so answers that run in the queue below find
    // nothing waiting for them. Project-level work (a token renewal) ends with the project scope.
    _scopes.EndScene();
    // A hub closed before its connection was established reports the close from the main-thread
    // queue (the program's own, where the hubs post) and keeps itself alive until then: close it
    // and let the queue run before the scopes go.
    if (auto* hub = _project.TryResolve<::Data::SignalRHub::IEventsHub>()) {
        hub->CloseConnection();
        for (auto* dispatcher : { &_engine.Dispatcher(), &Platform::Async::MainThreadDispatcher::Instance() })
            for (int round = 0; round < 16 && dispatcher->HasWork(); ++round)
                dispatcher->Drain();
    }
}

void GameClient::UseWebViewFactory(std::unique_ptr<Platform::Services::IWebViewFactory> factory)
{
    _webViews = std::move(factory);
    _project.Bind<Platform::Services::IWebViewFactory>().ToInstance(*_webViews);
}

void GameClient::SignInByItself()
{
    _project.Bind<Runeholm::UI::MainMenu::AutoSignIn>().ToInstance(_autoSignIn);
}

void GameClient::Start()
{
    _engine.LoadScene(ScenesController::MainMenuScene);
}

} // namespace Runeholm::App
