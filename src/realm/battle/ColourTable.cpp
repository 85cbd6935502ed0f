// ColourTable: the fixed and the shuffled colour tables.
#include "realm/battle/ColourTable.h"

#include <utility>

namespace Realm::Battle {
namespace {

// The position here is the colour index in the default table. Shuffled starts from the same order,
// so a change here alters its result for a given seed.
constexpr Race kOrder[ColourTable::Count] = { Race::Human, Race::Undead, Race::Animal, Race::Myth, Race::Heal };

} // namespace

ColourTable::ColourTable()
{
    for (int i = 0; i < Count; ++i)
        _entries[i] = { i, ColourName(kOrder[i]) };
}

ColourTable ColourTable::Shuffled(SeededRandom& random)
{
    ColourTable table;
    // Fisher-Yates from the last entry down, using four draws. Just the names are swapped, so each
    // Index still equals its array position.
    for (int i = Count - 1; i > 0; --i)
        std::swap(table._entries[i].Color, table._entries[random.Below(i + 1)].Color);
    return table;
}

Race ColourTable::RaceOf(int index) const
{
    for (const auto& entry : _entries)
        if (entry.Index == index)
            return RaceFromColourName(entry.Color);
    // An index outside the table, Board::Empty included, ends here.
    return Race::None;
}

int ColourTable::IndexOf(Race race) const
{
    if (race == Race::None)
        return -1;
    for (const auto& entry : _entries)
        if (RaceFromColourName(entry.Color) == race)
            return entry.Index;
    return -1;
}

} // namespace Realm::Battle
