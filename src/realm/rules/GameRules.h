// GameRules: every rule and constant of the realm's game economy, in one place.
//
// Heroes. A hero has a rarity (six, lowest first), an evolution level e (0 .. EvolutionLevels-1)
// and a level L (1 .. MaxLevel(e)). Its experience is a running total. Entry L of a rarity's
// requirements for evolution level e is the total experience at which level L is complete and
// the FUR price of levelling up from L; entry 0 is the start of level 1 (0 experience, no price),
// and a hero at the last level (L = MaxLevel(e)) has no further entry: it can only evolve.
//   - Feeding consumes one hero and gives its experience to another: a tenth of the consumed
//     hero's total, or, for an untouched level-1 hero, a thousandth of the last threshold of its
//     rarity and evolution level. It costs the receiving hero's rarity's feeding price in FUR.
//   - Level-up needs the experience of the current level and its FUR price; stats follow the
//     level.
//   - Evolution takes a hero and two identical ones (same name, race, rarity, multiplier,
//     evolution level), all three at the last level of their evolution level, for the rarity's
//     evolution price: the two are consumed and the hero starts the next evolution level at
//     level 1 with its experience kept.
//   - Stats: attack and health grow linearly with the level, by half again per evolution level,
//     times the multiplier (to a hundredth, at least 0.1), rounded half up in whole numbers;
//     recovery is a twentieth of the health.
// Creation at the altar takes the rarity's essence and FUR prices and yields a random hero name of
// that rarity, level 1, evolution 0, multiplier 1 (BirthMultiplier: one in ten is born with 1.5).
// Sacrifice takes one hero of the rarity (and a FUR fee) and gives essence, a whole amount drawn
// evenly from the rarity's range.
// Every rule below that decides by chance takes the random source it draws from; refusals are
// RuleRefusal with a stable code.
// Teams: three per player, five slots, a hero in at most one team; a team on an expedition is
// locked ("journey") and so are its heroes ("team").
// Expeditions: the team's power (attack + health over its heroes) must lie in the difficulty's
// range; the energy is spent at the start; after the end the player completes it: success with
// a chance from power against the recommended power, rewards FUR and experience per hero.
// PVE: a battle spends the energy of the chosen multiplier (0 for none: multiplier 1). A won
// battle pays the difficulty's reward in paws ("PVE") into the chest, times the multiplier; the
// chest turns all its paws into FUR (one for one) at every UTC-aligned boundary of
// PawsToPveConversionInterval; collect-rewards moves the chest's FUR to the player.
#pragma once

#include "realm/common/Amount.h"
#include "realm/rules/Language.h"
#include "realm/rules/SeededRandom.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Realm::Rules {

inline constexpr std::array<char const*, 6> Rarities { "ordinary", "unusual", "rare", "epic", "legendary", "mythical" };
inline constexpr std::array<char const*, 4> Races { "human", "undead", "magical creatures", "animal" };
inline constexpr std::array<char const*, 8> Currencies { "FUR", "ESS", "UESS", "RESS", "EXP", "ENR", "GEM", "PVE" };

inline constexpr int EvolutionLevels = 3;
inline constexpr int TeamCount = 3;
inline constexpr int TeamSlots = 5;
inline constexpr char const* TeamLockJourney = "journey";
inline constexpr char const* HeroLockTeam = "team";
inline constexpr std::chrono::seconds PawsToPveConversionInterval = std::chrono::hours(1);
// A maintenance window started without an end lasts this long.
inline constexpr std::chrono::seconds DefaultMaintenanceDuration = std::chrono::hours(1);
inline constexpr double PawsToFurRate = 1.0;
inline constexpr char const* MinimalClientVersion = "0.0.1";
inline constexpr char const* AssetTypeHero = "hero";

struct CreationCost {
    char const* essentialCurrency;
    std::int64_t essentialPrice;
    std::int64_t furPrice;
};

struct SacrificeInfo {
    char const* rewardEssentialCurrency;
    std::int64_t furPrice;
    int minReward;
    int maxReward;
};

struct RarityRule {
    char const* name;
    int index;
    std::int64_t experienceBase; // threshold of level 1 at evolution 0
    std::int64_t levelUpPriceBase; // price of the level-up from 1 at evolution 0
    std::int64_t feedingPriceInFur;
    std::int64_t evoPriceInFur;
    std::optional<CreationCost> creation;
    std::optional<SacrificeInfo> sacrifice;
    int baseAttack;
    int baseHealth;
};

RarityRule const* FindRarity(std::string_view name);
std::vector<RarityRule> const& RarityRules();

// Levels of an evolution level: 10, 15, 20.
int MaxLevel(int evolutionLevel);
// Total experience completing level (1 .. MaxLevel-1); 0 for level 0.
Amount ExperienceThreshold(RarityRule const& rarity, int evolutionLevel, int level);
Amount LevelUpPrice(RarityRule const& rarity, int evolutionLevel, int level);
// The experience a consumed hero gives when fed to another.
Amount FeedValue(RarityRule const& rarity, int evolutionLevel, int level, Amount experience);

struct Stats {
    int level = 1;
    int attack = 0;
    int health = 0;
    int recovery = 0;
};
Stats StatsFor(RarityRule const& rarity, int evolutionLevel, int level, double multiplier);
// What a hero adds to its team's power.
std::int64_t HeroPower(Stats const& stats);

// What the rules need to know of one hero.
struct HeroFacts {
    std::string_view name;
    std::string_view race;
    std::string_view rarity;
    double multiplier = 1;
    int evoLevel = 0;
    int level = 1;
    Amount experience;
};

// Levelling up `levels` times from the hero's level: each step needs the experience threshold of
// the current level and costs its FUR price. Refuses "max_level" at the last level and
// "not_enough_experience" short of a threshold.
struct LevelUpPlan {
    int newLevel = 1;
    std::vector<Amount> prices; // one per level gained, in order
    Amount FurCost() const;
};
LevelUpPlan PlanLevelUp(RarityRule const& rarity, HeroFacts const& hero, int levels);

// Feeding `food` to `hero`: the experience gained (FeedValue) and the FUR price (the receiving
// hero's rarity's). Refuses "max_level" for a receiving hero at its last level.
struct Feeding {
    Amount experience;
    Amount furPrice;
};
Feeding PlanFeeding(RarityRule const& heroRarity, HeroFacts const& hero, RarityRule const& foodRarity, HeroFacts const& food);

// The FUR price of evolving the hero; refuses "max_evolution" at the last evolution level and
// "level_too_low" below the last level of its evolution level.
Amount EvolutionPrice(RarityRule const& rarity, HeroFacts const& hero);
// Refuses "materials_do_not_match" unless the material is identical to the hero and at the same
// (last) level.
void CheckEvolutionMaterial(HeroFacts const& hero, HeroFacts const& material);
// The evolved hero: the next evolution level, level 1, experience kept.
inline constexpr int EvolvedLevel = 1;

// Sacrificing a hero of this rarity: refuses "cannot_sacrifice" for a rarity without it.
struct SacrificeOutcome {
    char const* currency;
    Amount furPrice;
    int reward;
};
SacrificeOutcome Sacrifice(RarityRule const& rarity, SeededRandom& random);

// The altar's price for a rarity; refuses "unknown_rarity" and "cannot_create".
CreationCost const& CreationCostOf(std::string_view rarityName);

// A newly born hero's multiplier (altar, packages, a won battle): BirthBonusMultiplier with
// BirthBonusChance, else 1.
inline constexpr double BirthBonusMultiplier = 1.5;
inline constexpr double BirthBonusChance = 0.1;
double BirthMultiplier(SeededRandom& random);
// Which of `count` (> 0) fitting catalogue entries a new hero is.
std::size_t PickNewHero(std::size_t count, SeededRandom& random);

struct PveDifficulty {
    char const* name;
    Localized title;
    double recommendedCommandPower;
    double loseAssetExperience;
    double wonAssetExperience;
    double wonReward; // paws
    bool enabled;
};
std::vector<PveDifficulty> const& PveDifficulties();
PveDifficulty const* FindPveDifficulty(std::string_view name);

struct EnergyMultiplier {
    double sum;
    double multiplier;
    bool enabled;
};
std::vector<EnergyMultiplier> const& EnergyMultipliers();
// The multiplier bought with this energy, 1 for 0; nothing for a sum that is not offered.
std::optional<double> MultiplierForEnergy(double energySum);

struct ExpeditionDifficulty {
    char const* name;
    std::int64_t recommendedCommandPower;
    std::int64_t energyRequired;
    double durationSeconds;
    std::int64_t minTeamPower;
    std::optional<std::int64_t> maxTeamPower;
    bool enabled;
    std::int64_t furReward;
    std::int64_t experiencePerHero;
};
std::vector<ExpeditionDifficulty> const& ExpeditionDifficulties();
ExpeditionDifficulty const* FindExpeditionDifficulty(std::string_view name);
// Chance of success from the team's power: even odds at the recommended power, 5% to 95%.
double ExpeditionSuccessChance(ExpeditionDifficulty const& difficulty, std::int64_t teamPower);
bool ExpeditionSucceeds(ExpeditionDifficulty const& difficulty, std::int64_t teamPower, SeededRandom& random);
// A failed expedition still teaches its heroes a little.
inline constexpr double FailedExpeditionExperienceShare = 0.25;
Amount ExpeditionExperience(ExpeditionDifficulty const& difficulty, bool success);

// Starting balances of a new player (main account).
struct StartingBalance {
    char const* currency;
    std::int64_t amount;
};
std::vector<StartingBalance> const& StartingBalances();
inline constexpr int StartingHeroes = 20;

} // namespace Realm::Rules
