// BattleRules: the numbers of a battle: damage and healing factors, cooldowns, times, enemies, rewards.
#pragma once

#include <chrono>
#include <string_view>

namespace Realm::Rules {

// Damage and healing are whole numbers and at least this much whenever they apply at all.
inline constexpr int MinimumEffect = 1;
// value × factor, rounded half away from zero, never below MinimumEffect.
int Scaled(int value, double factor);

// A hero whose race matched strikes for attack × this factor; hearts heal for recovery × the
// factor of the hearts removed. Three crystals make one full strike.
inline constexpr int CrystalsPerStrike = 3;
double MatchFactor(int crystalsRemoved);

// An enemy's own attack, unscaled.
inline constexpr double EnemyAttackFactor = 1.0;
// A shielded army takes damage ÷ this (whole division).
inline constexpr int ShieldDivisor = 2;
int ShieldedDamage(int damage);

// Ability effects, as factors of the value named beside them.
inline constexpr double VengeanceFactor = 2.0; // its attack, on its target
inline constexpr double CurseFactor = 0.5; // its attack, on every living opponent
inline constexpr double AncestorsProtectionFactor = 0.25; // each ally's maximum health
inline constexpr double BloodsuckerFactor = 1.0; // its attack; heals itself by what it dealt
inline constexpr double HeadacheFactor = 0.5; // its attack; the target's next attack is lost
inline constexpr double ShoulderToShoulderFactor = 0.25; // the living attack of its whole army
inline constexpr double WitchDoctorFactor = 3.0; // its own recovery, on the weakest ally
// unity strikes for attack × the living allies of its race: the factor is that count.

// Steps between two uses of an ability (by its word); a hero starts a battle with its ability
// this many steps away. 0 for a word that is no ability.
int AbilityCooldown(std::string_view abilityWord);

// Times of a battle session. The client ends its turn a margin before the realm closes the step,
// so its own move arrives first; its step never drops below a second.
inline constexpr std::chrono::seconds BattleSessionDuration { 300 };
inline constexpr std::chrono::seconds BattleStepDuration { 30 };
inline constexpr std::chrono::seconds ClientStepMargin { 5 };
std::chrono::seconds ClientStepDuration(std::chrono::seconds step, std::chrono::seconds margin);

// The enemies of a battle: each has a quarter of the difficulty's recommended power as health and
// a fortieth as attack (rounded, at least 1 each).
inline constexpr int EnemyCount = 3;
inline constexpr int EnemyHealthDivisor = 4;
inline constexpr int EnemyAttackDivisor = 40;
int EnemyHealth(double recommendedPower);
int EnemyAttack(double recommendedPower);

// A won battle brings a new hero this often.
inline constexpr double NewHeroChance = 0.1;

} // namespace Realm::Rules
