// CitySceneBuilder: lays out the "City" scene's objects and hands its installer their references.
#pragma once

#include "app/CitySceneInstaller.h"
#include "platform/engine/Engine.h"

namespace Runeholm::App {

// The other city screens join the layout as they are built.
class CitySceneBuilder {
public:
    static void Build(Platform::Engine::Engine& engine, Injections::CitySceneInstaller& installer);
};

} // namespace Runeholm::App
