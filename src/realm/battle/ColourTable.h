// ColourTable: the session's mapping of board colour indices to races.
#pragma once

#include "realm/battle/Race.h"
#include "realm/battle/SeededRandom.h"

#include <array>
#include <string>

namespace Realm::Battle {

struct ColourEntry {
    int Index = 0;
    std::string Color;
};

// Five colours, indices 0 to 4. Each session shuffles which index stands for which race, so a
// client that hard-codes the indices instead of reading the table shows up at once.
class ColourTable {
public:
    static constexpr int Count = 5;

    // Indices in the order human, undead, animal, magical creatures, heart.
    ColourTable();
    static ColourTable Shuffled(SeededRandom& random);

    Race RaceOf(int index) const;
    // -1 when the race has no colour (None).
    int IndexOf(Race race) const;
    const std::array<ColourEntry, Count>& Entries() const { return _entries; }

private:
    std::array<ColourEntry, Count> _entries;
};

} // namespace Realm::Battle
