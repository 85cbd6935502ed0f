// Ability: words; the cooldowns are the rules'.
#include "realm/battle/Ability.h"

#include "realm/rules/BattleRules.h"

#include <array>
#include <utility>

namespace Realm::Battle {
namespace {

// Translates between Ability values and their words, and finds cooldowns by word, all from one
// table that each function searches.
struct AbilityRow {
    Ability Value;
    std::string_view Word;
};

// A new ability needs a row here and a larger array size. None has no row on purpose: that is how
// the searches fall through to their defaults.
constexpr std::array<AbilityRow, 11> kAbilities { {
    { Ability::Dodge, "dodge" },
    { Ability::Shield, "shield" },
    { Ability::Substitution, "substitution" },
    { Ability::Vengeance, "vengeance" },
    { Ability::Curse, "curse" },
    { Ability::AncestorsProtection, "ancestors protection" },
    { Ability::Unity, "unity" },
    { Ability::Bloodsucker, "bloodsucker" },
    { Ability::Headache, "headache" },
    { Ability::ShoulderToShoulder, "shoulder to shoulder" },
    { Ability::WitchDoctor, "witch doctor" },
} };

} // namespace

// The match is exact, and an unknown word gives None.
Ability AbilityFromWord(std::string_view word)
{
    for (const auto& row : kAbilities)
        if (row.Word == word)
            return row.Value;
    return Ability::None;
}

std::string AbilityWord(Ability ability)
{
    for (const auto& row : kAbilities)
        if (row.Value == ability)
            return std::string(row.Word);
    return "";
}

// None yields 0 without asking the rules.
int AbilityCooldown(Ability ability)
{
    for (const auto& row : kAbilities)
        if (row.Value == ability)
            return Rules::AbilityCooldown(row.Word);
    return 0;
}

} // namespace Realm::Battle
