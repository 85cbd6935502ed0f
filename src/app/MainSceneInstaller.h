// MainSceneInstaller: the bindings of the "MainMenu" scene scope.
#pragma once

#include "platform/di/Container.h"

namespace Runeholm::Injections {

// The scene's references (_gameState, _mainMenuView) join as their types arrive.
class MainSceneInstaller {
public:
    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
