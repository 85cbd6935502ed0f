// InventoryCardExtensions: a card's hero asset in the game state, and whether the marketplace holds it.
#pragma once

#include "api/models/HeroAsset.h"

namespace UI {

class InventoryCard;

class InventoryCardExtensions {
public:
    // The first asset of the collection with the card's id; nullptr when there is none (or no game state).
    static Data::Models::HeroAsset const* GetHeroAssetForCard(InventoryCard const& card);
    // The asset's lock reason is set, not empty and not "team" (a team's own lock, such as an
    // expedition, is the team's to tell). A hero missing from the collection is not locked.
    static bool IsCardLockedByMarket(InventoryCard const& card);
    static bool IsLockedByMarket(Data::Models::HeroAsset const& asset);
};

} // namespace UI
