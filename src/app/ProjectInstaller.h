// ProjectInstaller: the bindings of the project scope, which lives for the whole run.
#pragma once

#include "platform/di/Container.h"

namespace Runeholm::Injections {

// Expects the run to have bound the engine and its main-thread dispatcher (GameClient does), so
// that everything posting completions takes the dispatcher from the scope.
class ProjectInstaller {
public:
    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
