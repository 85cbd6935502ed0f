// FilterState: a hero's race, as the inventory filters by it and as a battle crystal's colour.
#pragma once

#include <cstdint>

namespace UI {

// Declared apart so that the board and the catalogue need not see the inventory; the inventory
// manager names it as its own (InventoryManager::FilterState).
enum class FilterState : std::int32_t {
    None = 0,
    Human = 1,
    Undead = 2,
    Myth = 3,
    Animal = 4,
    Heal = 5, // the healing crystal; no hero has it
};

} // namespace UI
