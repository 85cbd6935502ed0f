// ProjectInstaller: the bindings of the project scope, which lives for the whole run.
#pragma once

#include "platform/di/Container.h"

namespace Runeholm::Injections {

class ProjectInstaller {
public:
    void InstallBindings(Platform::Di::Container& container);
};

} // namespace Runeholm::Injections
