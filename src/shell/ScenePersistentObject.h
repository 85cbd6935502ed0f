// ScenePersistentObject: marks its object to survive scene loads as soon as it is created.
#pragma once

#include "platform/engine/Component.h"

namespace Runeholm::Injections {

class ScenePersistentObject final : public Platform::Engine::Cloneable<ScenePersistentObject> {
protected:
    void Awake() override;
};

} // namespace Runeholm::Injections
