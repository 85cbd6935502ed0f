// InventoryManagerRegistry: one registration, guarded by its owner's life.
#include "collection/inventory/InventoryManagerRegistry.h"

#include "platform/engine/Ref.h"

namespace UI {

namespace {
// Keeps one pair of owner component and controller pointer. Instance hands out the raw pointer
// only while the owner is alive, so the controller must live at least as long as its owner.
// Register accepts the same controller again, replacing the owner.
struct Registration {
    Platform::Engine::Ref<Platform::Engine::Component> owner;
    IInventoryManager* manager = nullptr;
};
Registration registration;
} // namespace

IInventoryManager* InventoryManagerRegistry::Instance()
{
    auto* owner = registration.owner.Get();
    return owner && !owner->GetGameObject().IsDestroyed() ? registration.manager : nullptr;
}

bool InventoryManagerRegistry::Register(Platform::Engine::Component& owner, IInventoryManager& manager)
{
    if (auto* current = Instance(); current && current != &manager)
        return false;
    registration = { &owner, &manager };
    return true;
}

void InventoryManagerRegistry::Unregister(IInventoryManager const& manager)
{
    // Compares the stored pointer, not Instance(), so a controller whose owner is already
    // destroyed still clears its entry.
    if (registration.manager == &manager)
        registration = {};
}

} // namespace UI
