// InventoryCardExtensions: linear look-ups in the game state's collection.
#include "collection/inventory/InventoryCardExtensions.h"

#include "collection/inventory/InventoryCard.h"
#include "shell/GameState.h"

namespace UI {

// Finds a card's asset by walking the collection until an id matches, then reads the market lock
// from that asset's lock reason. The result points into InventoryData, so use it before the
// collection changes.
Data::Models::HeroAsset const* InventoryCardExtensions::GetHeroAssetForCard(InventoryCard const& card)
{
    auto* game = GameState::Instance();
    if (!game)
        return nullptr;
    for (auto const& asset : game->InventoryData)
        if (asset.ServerData.Id == card.ID)
            return &asset;
    return nullptr;
}

bool InventoryCardExtensions::IsLockedByMarket(Data::Models::HeroAsset const& asset)
{
    // Every other non-empty word counts as the market's, so a new kind of lock would need its own
    // exclusion here.
    return asset.LockReason && !asset.LockReason->empty() && *asset.LockReason != "team";
}

bool InventoryCardExtensions::IsCardLockedByMarket(InventoryCard const& card)
{
    auto const* asset = GetHeroAssetForCard(card);
    return asset && IsLockedByMarket(*asset);
}

} // namespace UI
