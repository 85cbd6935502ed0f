// ScenesController: scene loading through the engine.
#include "shell/ScenesController.h"

#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

namespace Runeholm::Injections {

// Passes scene requests to an engine that comes from the constructor or, failing that, from the
// container; one must supply it before LoadScene runs.
void ScenesController::Inject(Platform::Di::Container& container)
{
    if (!_engine)
        _engine = &container.Resolve<Platform::Engine::Engine>();
}

void ScenesController::LoadScene(std::string key)
{
    _engine->LoadScene(key);
}

} // namespace Runeholm::Injections
