// CitySceneInstaller: the bindings of the "City" scene scope.
#pragma once

#include "platform/di/Container.h"

namespace UI::City {
class ProfileView;
}

namespace Runeholm::Injections {

// The scene's references are set by its layout before the scope is filled; _toBattleView,
// _buyEnergyView, _altarCreationView and _altarSacrificeView join as their types arrive.
class CitySceneInstaller {
public:
    ::UI::City::ProfileView* _profileView = nullptr;

    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
