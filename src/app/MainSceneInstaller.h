// MainSceneInstaller: the bindings of the "MainMenu" scene scope.
#pragma once

#include "platform/di/Container.h"

namespace UI {
class GameState;
}
namespace Runeholm::UI::MainMenu {
class IMainMenuView;
}

namespace Runeholm::Injections {

// The scene's references are set by its layout before the scope is filled.
class MainSceneInstaller {
public:
    ::UI::GameState* _gameState = nullptr;
    Runeholm::UI::MainMenu::IMainMenuView* _mainMenuView = nullptr;

    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
