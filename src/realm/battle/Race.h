// Race: what a hero is and what a board crystal stands for, with the words used on the wire.
#pragma once

#include <string>
#include <string_view>

namespace Realm::Battle {

// Values match the client's race enumeration; Heal is the healing crystal ("heart").
enum class Race { None = 0, Human = 1, Undead = 2, Myth = 3, Animal = 4, Heal = 5 };

// "human", "undead", "magical creatures", "animal"; any other word is None.
Race RaceFromWord(std::string_view word);
// The colour names of the board: the race words plus "heart" for Heal.
Race RaceFromColourName(std::string_view name);
std::string ColourName(Race race);

} // namespace Realm::Battle
