// Ability: words and cooldowns.
#include "realm/battle/Ability.h"

#include <array>
#include <utility>

namespace Realm::Battle {
namespace {

struct AbilityRow {
    Ability Value;
    std::string_view Word;
    int Cooldown;
};

constexpr std::array<AbilityRow, 11> kAbilities{{
    {Ability::Dodge, "dodge", 3},
    {Ability::Shield, "shield", 4},
    {Ability::Substitution, "substitution", 3},
    {Ability::Vengeance, "vengeance", 3},
    {Ability::Curse, "curse", 4},
    {Ability::AncestorsProtection, "ancestors protection", 5},
    {Ability::Unity, "unity", 3},
    {Ability::Bloodsucker, "bloodsucker", 3},
    {Ability::Headache, "headache", 4},
    {Ability::ShoulderToShoulder, "shoulder to shoulder", 4},
    {Ability::WitchDoctor, "witch doctor", 4},
}};

} // namespace

Ability AbilityFromWord(std::string_view word) {
    for (const auto& row : kAbilities)
        if (row.Word == word)
            return row.Value;
    return Ability::None;
}

std::string AbilityWord(Ability ability) {
    for (const auto& row : kAbilities)
        if (row.Value == ability)
            return std::string(row.Word);
    return "";
}

int AbilityCooldown(Ability ability) {
    for (const auto& row : kAbilities)
        if (row.Value == ability)
            return row.Cooldown;
    return 0;
}

} // namespace Realm::Battle
