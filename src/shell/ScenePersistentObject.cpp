// ScenePersistentObject: keeping its object's tree across scene loads.
#include "shell/ScenePersistentObject.h"

#include "platform/engine/Engine.h"

namespace Runeholm::Injections {

void ScenePersistentObject::Awake()
{
    GetEngine().DontDestroyOnLoad(GetGameObject());
}

} // namespace Runeholm::Injections
