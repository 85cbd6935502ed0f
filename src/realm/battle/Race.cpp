// Race: words and colour names.
#include "realm/battle/Race.h"

namespace Realm::Battle {

// The comparison is exact, case included. "heart" gives None here, because it is a crystal colour
// and not a hero's race.
Race RaceFromWord(std::string_view word)
{
    if (word == "human")
        return Race::Human;
    if (word == "undead")
        return Race::Undead;
    if (word == "magical creatures")
        return Race::Myth;
    if (word == "animal")
        return Race::Animal;
    return Race::None;
}

Race RaceFromColourName(std::string_view name)
{
    return name == "heart" ? Race::Heal : RaceFromWord(name);
}

std::string ColourName(Race race)
{
    // There is no default label, so a compiler can warn when a new Race value lacks a name; a
    // value without a case falls through to the final return.
    switch (race) {
    case Race::Human:
        return "human";
    case Race::Undead:
        return "undead";
    case Race::Myth:
        return "magical creatures";
    case Race::Animal:
        return "animal";
    case Race::Heal:
        return "heart";
    case Race::None:
        break;
    }
    return "";
}

} // namespace Realm::Battle
