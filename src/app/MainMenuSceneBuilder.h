// MainMenuSceneBuilder: lays out the "MainMenu" scene's objects (its screens join as they are built).
#pragma once

#include "platform/engine/Engine.h"

namespace Runeholm::App {

class MainMenuSceneBuilder {
public:
    static void Build(Platform::Engine::Engine& engine);
};

} // namespace Runeholm::App
