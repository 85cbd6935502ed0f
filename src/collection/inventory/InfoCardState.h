// InfoCardState: what the hero info card is opened for, and so which of its buttons it shows.
#pragma once

#include <cstdint>

namespace UI {

// The info card names it as its own (InfoCard::State).
enum class InfoCardState : std::int32_t {
    Standart = 0, // from the collection: level up, evolve, feed, teams, sacrifice
    Sucrifice = 1, // the feeding panel
    Team = 2,
    Altar = 3, // from the altar of sacrifice
    None = 4,
};

} // namespace UI
