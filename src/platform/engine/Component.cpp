// Component: the parts of a component that reach into its engine.
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace Platform::Engine {

// Carries out the component calls that need the engine, which is reached through the owning game
// object. GetEngine and the routine calls therefore require an attached component.
Component::~Component() = default;

Engine& Component::GetEngine() const
{
    return _gameObject->GetEngine();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake, or while unattached, only the flag changes; afterwards the engine must
    // re-evaluate whether the component is live.
    if (_gameObject && _awoken)
        GetEngine().RefreshLive(*this);
}

bool Component::IsLive() const
{
    return _awoken && _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy() && !_gameObject->IsDestroyed();
}

RoutineId Component::StartRoutine(Routine routine)
{
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id)
{
    GetEngine().StopRoutine(id);
}

void Component::StopAllRoutines()
{
    GetEngine().StopRoutinesOf(*this);
}

} // namespace Platform::Engine
