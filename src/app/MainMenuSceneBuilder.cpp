// MainMenuSceneBuilder: the "MainMenu" scene's layout.
#include "app/MainMenuSceneBuilder.h"

namespace Runeholm::App {

void MainMenuSceneBuilder::Build(Platform::Engine::Engine& engine)
{
    engine.CreateObject("MainMenu");
}

} // namespace Runeholm::App
