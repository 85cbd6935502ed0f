// InventoryCardTemplate: the hero card object that grids and panels clone, from the layout kit.
#pragma once

#include "collection/inventory/InventoryCard.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Vector2.h"

#include <string>

namespace UI {

// Parts, back to front: the race background, the portrait (the template's own picture until a
// hero's portrait is found), the multiplier frame, the level, the ability emblem, the rarity ribbon
// with the name, and, hidden until asked for, the feed value, the battle number and the badge.
// The picture arrays follow the catalogue's index tables.
class InventoryCardTemplate {
public:
    static constexpr Platform::Ui::Vector2 DefaultSize { 300, 420 };
    static constexpr char const* TemplatePortrait = "glow";

    // Makes `object` (already placed, `size` large) a card.
    static InventoryCard& Build(
        Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, Platform::Ui::Vector2 size = DefaultSize);
};

} // namespace UI
