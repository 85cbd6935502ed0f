// MainMenuSceneBuilder: the "MainMenu" scene's layout.
#include "app/MainMenuSceneBuilder.h"

#include "app/SharedSceneObjects.h"

namespace Runeholm::App {

void MainMenuSceneBuilder::Build(Platform::Engine::Engine& engine, Injections::MainSceneInstaller& installer)
{
    SharedSceneObjects::Ensure(engine);
    installer._gameState = &SharedSceneObjects::CreateGameState(engine);
    installer._mainMenuView = nullptr;
    engine.CreateObject("MainMenu");
}

} // namespace Runeholm::App
