// CitySceneInstaller: the bindings of the "City" scene scope.
#pragma once

#include "platform/di/Container.h"

namespace Runeholm::Injections {

// The scene's view references (_profileView, _toBattleView, _buyEnergyView, _altarCreationView,
// _altarSacrificeView) join as their types arrive.
class CitySceneInstaller {
public:
    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
