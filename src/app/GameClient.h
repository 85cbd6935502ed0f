// GameClient: the composition root: the engine, the project scope and the three scenes.
#pragma once

#include "app/CitySceneInstaller.h"
#include "app/MainSceneInstaller.h"
#include "main_menu/AutoSignIn.h"
#include "platform/di/Container.h"
#include "platform/di/SceneScopes.h"
#include "platform/engine/Engine.h"
#include "platform/services/IWebViewFactory.h"

#include <memory>

namespace Runeholm::App {

// Objects go first when the client ends (while every scope is still there), then the scene
// scope, then the project scope.
class GameClient {
public:
    explicit GameClient(Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance());
    GameClient(GameClient const&) = delete;
    GameClient& operator=(GameClient const&) = delete;
    ~GameClient();

    // The web views this run shows the sign-in page in (the desktop's by default). Before Start.
    void UseWebViewFactory(std::unique_ptr<Platform::Services::IWebViewFactory> factory);
    // A windowless run with credentials for its sign-in page: the main menu presses the identity
    // service's button itself, once, when a player could. Before Start.
    void SignInByItself();
    // Asks for the "MainMenu" scene; it loads as the first frame begins.
    void Start();

    Platform::Engine::Engine& GetEngine() { return _engine; }
    Platform::Di::Container& Project() { return _project; }
    Platform::Di::SceneScopes& Scopes() { return _scopes; }

private:
    std::unique_ptr<Platform::Services::IWebViewFactory> _webViews;
    Runeholm::UI::MainMenu::AutoSignIn _autoSignIn;
    Platform::Engine::Engine _engine;
    Platform::Di::Container _project;
    // Its references are the main menu layout's, set anew each time the scene is built.
    Injections::MainSceneInstaller _mainSceneInstaller;
    Injections::CitySceneInstaller _citySceneInstaller;
    Platform::Di::SceneScopes _scopes;
};

} // namespace Runeholm::App
