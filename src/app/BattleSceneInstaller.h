// BattleSceneInstaller: the bindings of the "Battle" scene scope.
#pragma once

#include "platform/di/Container.h"

namespace Runeholm::Injections {

// The scene's reference _battleResultView joins when its type arrives.
class BattleSceneInstaller {
public:
    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
