// HeroTraitTables: the server's race, rarity and ability words and the hero multiplier mapped to
// the client's race values and to the picture indices of hero cards.
#pragma once

#include "collection/FilterState.h"

#include <optional>
#include <string>

namespace UI {

// Words are compared exactly (case-sensitive). A word in no table gives no index, and the card
// keeps the picture it had.
class HeroTraitTables {
public:
    // "human", "undead", "magical creatures", "animal"; anything else (or nothing) is None.
    static FilterState GetRaceFromServer(std::optional<std::string> const& race);

    static std::optional<int> BackgroundIndex(std::string const& race);
    static std::optional<int> RibbonIndex(std::string const& rarity);
    static std::optional<int> AbilityIconIndex(std::string const& ability);
    // Below 1: 0; exactly 1: 1; above: 2.
    static int BorderIndex(double multiplier);

    // Lowest first.
    static constexpr char const* Rarities[] = { "ordinary", "unusual", "rare", "epic", "legendary", "mythical" };
};

} // namespace UI
