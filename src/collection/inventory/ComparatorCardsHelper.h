// ComparatorCardsHelper: the order of hero cards in every grid.
#pragma once

#include "platform/engine/GameObject.h"

#include <cstdint>
#include <vector>

namespace UI {

class InventoryCard;

// Cards without a shown badge first (so, after filtering, the marketplace's heroes last); then the
// stronger (attack plus health) first; then the ability word that sorts later in the player's
// language first, a card without a word before one with. Objects without a card come first.
class ComparatorCardsHelper {
public:
    // In the language of the live settings (English without them).
    static int ComparatorCards(Platform::Engine::GameObject const* tr1, Platform::Engine::GameObject const* tr2);
    static int ComparatorCards(Platform::Engine::GameObject const* tr1, Platform::Engine::GameObject const* tr2, int language);
    static std::int64_t GetCardForce(InventoryCard const& card);
    static int ComparatorCardLockedByMarket(InventoryCard const& card1, InventoryCard const& card2);

    // Sorts the children of `parent` in this order and moves them to their places. Ties may end in
    // any order.
    static void SortChildren(Platform::Engine::GameObject& parent, int language);
    static int PlayerLanguage();
};

} // namespace UI
