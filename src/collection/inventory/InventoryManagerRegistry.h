// InventoryManagerRegistry: where cards and filters find the scene's one inventory controller.
#pragma once

#include "collection/inventory/IInventoryManager.h"
#include "platform/engine/Component.h"

namespace UI {

// The controller registers itself when it wakes, with the component that owns it: once that
// component is freed the registry reads empty, so a card in a scene without a collection (the
// battle) finds none and its tap does nothing. Main thread only.
class InventoryManagerRegistry {
public:
    static IInventoryManager* Instance();
    // False (and nothing changes) while another live controller is registered.
    static bool Register(Platform::Engine::Component& owner, IInventoryManager& manager);
    static void Unregister(IInventoryManager const& manager);
};

} // namespace UI
