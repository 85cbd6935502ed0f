// BattleRules: the formulas and the cooldown table described in BattleRules.h.
#include "realm/rules/BattleRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Realm::Rules {
namespace {

// Turns battle inputs into whole-number effects and looks up cooldowns by exact word. Nothing here
// keeps state, so calls need no order. A strike usually chains two formulas: two crystals give
// MatchFactor 0.67, and Scaled turns attack 10 into 7.
constexpr std::array<std::pair<std::string_view, int>, 11> Cooldowns { {
    { "dodge", 3 },
    { "shield", 4 },
    { "substitution", 3 },
    { "vengeance", 3 },
    { "curse", 4 },
    { "ancestors protection", 5 },
    { "unity", 3 },
    { "bloodsucker", 3 },
    { "headache", 4 },
    { "shoulder to shoulder", 4 },
    { "witch doctor", 4 },
} };

} // namespace

int Scaled(int value, double factor)
{
    return std::max(MinimumEffect, static_cast<int>(std::lround(value * factor)));
}

double MatchFactor(int crystalsRemoved)
{
    return crystalsRemoved / static_cast<double>(CrystalsPerStrike);
}

int ShieldedDamage(int damage)
{
    return damage / ShieldDivisor;
}

int AbilityCooldown(std::string_view abilityWord)
{
    // The match is exact, so a misspelled ability word silently gets 0, the same as no ability.
    for (auto const& [word, cooldown] : Cooldowns)
        if (word == abilityWord)
            return cooldown;
    return 0;
}

std::chrono::seconds ClientStepDuration(std::chrono::seconds step, std::chrono::seconds margin)
{
    return std::max(std::chrono::seconds(1), step - margin);
}

int EnemyHealth(double recommendedPower)
{
    // Dividing the double keeps the fraction until lround: power 300 gives health 75, and its
    // attack of 7.5 becomes 8.
    return std::max(1, static_cast<int>(std::lround(recommendedPower / EnemyHealthDivisor)));
}

int EnemyAttack(double recommendedPower)
{
    return std::max(1, static_cast<int>(std::lround(recommendedPower / EnemyAttackDivisor)));
}

} // namespace Realm::Rules
