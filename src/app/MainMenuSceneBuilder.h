// MainMenuSceneBuilder: lays out the "MainMenu" scene's objects and hands its installer their references.
#pragma once

#include "app/MainSceneInstaller.h"
#include "platform/engine/Engine.h"

namespace Runeholm::App {

class MainMenuSceneBuilder {
public:
    static void Build(Platform::Engine::Engine& engine, Injections::MainSceneInstaller& installer);
};

} // namespace Runeholm::App
