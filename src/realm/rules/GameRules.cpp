// GameRules: the tables and formulas described in GameRules.h.
#include "realm/rules/GameRules.h"

#include "realm/rules/RuleRefusal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Realm::Rules {

// Answers the economy's questions from fixed tables and small formulas: what a step costs, what it
// yields and whether it is refused. Nothing here changes a hero or a balance; the functions return
// plans, prices and outcomes for the caller to apply, and throw RuleRefusal when a rule forbids
// the step. MaxLevel and ExperienceThreshold underlie levelling, feeding and evolution, so
// changing either shifts all three. Evolving needs both EvolutionPrice and a
// CheckEvolutionMaterial call for each material.
std::vector<RarityRule> const& RarityRules()
{
    // Rows run from lowest to highest rarity, and index repeats the position. The nullopt in the
    // mythical row is what makes CreationCostOf refuse it.
    static std::vector<RarityRule> const rules {
        { "ordinary", 0, 100, 50, 10, 200, CreationCost { "ESS", 10, 100 }, SacrificeInfo { "ESS", 10, 1, 3 }, 10, 30 },
        { "unusual", 1, 150, 80, 20, 400, CreationCost { "ESS", 30, 250 }, SacrificeInfo { "ESS", 20, 3, 6 }, 13, 39 },
        { "rare", 2, 225, 120, 40, 800, CreationCost { "UESS", 20, 500 }, SacrificeInfo { "UESS", 40, 2, 5 }, 17, 51 },
        { "epic", 3, 340, 180, 80, 1600, CreationCost { "UESS", 60, 1000 }, SacrificeInfo { "RESS", 80, 1, 3 }, 22, 66 },
        { "legendary", 4, 510, 270, 160, 3200, CreationCost { "RESS", 20, 2500 }, SacrificeInfo { "RESS", 160, 3, 6 }, 29, 86 },
        { "mythical", 5, 765, 400, 320, 6400, std::nullopt, SacrificeInfo { "RESS", 320, 6, 12 }, 38, 112 },
    };
    return rules;
}

RarityRule const* FindRarity(std::string_view name)
{
    for (auto const& rule : RarityRules())
        if (name == rule.name)
            return &rule;
    return nullptr;
}

int MaxLevel(int evolutionLevel)
{
    // An evolution level out of range is clamped, so 5 gives 20 levels, the same as 2.
    return 10 + 5 * std::clamp(evolutionLevel, 0, EvolutionLevels - 1);
}

Amount ExperienceThreshold(RarityRule const& rarity, int evolutionLevel, int level)
{
    if (level <= 0)
        return Amount();
    // Multiplying before halving keeps this exact, since level * (level + 1) is even. Ordinary,
    // level 2: 100 * 2 * 3 / 2 = 300 at evolution 0, and 600 at evolution 1.
    return Amount::Whole(rarity.experienceBase * level * (level + 1) / 2 * (1 + evolutionLevel));
}

Amount LevelUpPrice(RarityRule const& rarity, int evolutionLevel, int level)
{
    if (level <= 0)
        return Amount();
    return Amount::Whole(rarity.levelUpPriceBase * level * (1 + evolutionLevel));
}

Amount FeedValue(RarityRule const& rarity, int evolutionLevel, int level, Amount experience)
{
    // Both conditions matter: a freshly evolved hero is also level 1 but keeps its experience, so
    // it must yield a tenth of that. An untouched ordinary hero at evolution 2 gives 57, from its
    // level 19 threshold of 57000.
    if (level == 1 && experience <= Amount())
        return Amount::Whole(ExperienceThreshold(rarity, evolutionLevel, MaxLevel(evolutionLevel) - 1).Floor() / 1000);
    return Amount::Whole(experience.Floor() / 10);
}

Stats StatsFor(RarityRule const& rarity, int evolutionLevel, int level, double multiplier)
{
    // Exact: the growth is (2 + e) / 2 times the multiplier in hundredths, rounded half up once.
    std::int64_t const hundredths = std::max<std::int64_t>(10, std::llround(multiplier * 100));
    std::int64_t const numerator = (2 + evolutionLevel) * hundredths;
    // Adding 100, half the divisor, rounds half up for non-negative values. Ordinary, level 5,
    // evolution 1, multiplier 1.5: the numerator is 3 * 150 = 450, so base attack 18 grows to 40.5
    // and becomes 41.
    auto grown = [numerator](std::int64_t base) { return static_cast<int>((base * numerator + 100) / 200); };
    Stats stats;
    stats.level = level;
    stats.attack = grown(rarity.baseAttack + 2 * (level - 1));
    stats.health = grown(rarity.baseHealth + 6 * (level - 1));
    // Derived from the already rounded health; the floor of 1 matters for health below 20.
    stats.recovery = std::max(1, stats.health / 20);
    return stats;
}

std::int64_t HeroPower(Stats const& stats)
{
    return static_cast<std::int64_t>(stats.attack) + stats.health;
}

Amount LevelUpPlan::FurCost() const
{
    Amount total;
    for (Amount price : prices)
        total = total + price;
    return total;
}

LevelUpPlan PlanLevelUp(RarityRule const& rarity, HeroFacts const& hero, int levels)
{
    LevelUpPlan plan { hero.level, {} };
    int const maxLevel = MaxLevel(hero.evoLevel);
    // Experience is a running total, so it is compared at each step and never deducted. An
    // ordinary hero at level 1 with 300 experience can gain two levels (thresholds 100 and 300,
    // prices 50 and 100), but asking for three throws at 600 and yields no partial plan. Zero
    // levels return the current level and no prices.
    for (int i = 0; i < levels; ++i) {
        if (plan.newLevel >= maxLevel)
            throw RuleRefusal("max_level", "The hero is at the last level of its evolution level; it can only evolve.");
        Amount needed = ExperienceThreshold(rarity, hero.evoLevel, plan.newLevel);
        if (hero.experience < needed)
            throw RuleRefusal("not_enough_experience",
                "The hero needs " + needed.ToString() + " experience for the next level and has " + hero.experience.ToString() + ".");
        plan.prices.push_back(LevelUpPrice(rarity, hero.evoLevel, plan.newLevel));
        ++plan.newLevel;
    }
    return plan;
}

Feeding PlanFeeding(RarityRule const& heroRarity, HeroFacts const& hero, RarityRule const& foodRarity, HeroFacts const& food)
{
    if (hero.level >= MaxLevel(hero.evoLevel))
        throw RuleRefusal("max_level", "A hero at its last level cannot be fed.");
    return { FeedValue(foodRarity, food.evoLevel, food.level, food.experience), Amount::Whole(heroRarity.feedingPriceInFur) };
}

Amount EvolutionPrice(RarityRule const& rarity, HeroFacts const& hero)
{
    int const maxLevel = MaxLevel(hero.evoLevel);
    // Tested before the level, so a hero at evolution 2 is told "max_evolution" whatever its
    // level.
    if (hero.evoLevel + 1 >= EvolutionLevels)
        throw RuleRefusal("max_evolution", "The hero is at its last evolution level.");
    if (hero.level != maxLevel)
        throw RuleRefusal("level_too_low", "Only a hero at level " + std::to_string(maxLevel) + " can evolve.");
    return Amount::Whole(rarity.evoPriceInFur);
}

void CheckEvolutionMaterial(HeroFacts const& hero, HeroFacts const& material)
{
    int const maxLevel = MaxLevel(hero.evoLevel);
    // Only the material's level is checked here; the hero's own is left to EvolutionPrice.
    // HeroFacts carries no id, so the caller must make sure that the hero and both materials are
    // three different heroes.
    if (material.name != hero.name || material.race != hero.race || material.rarity != hero.rarity || material.multiplier != hero.multiplier
        || material.evoLevel != hero.evoLevel || material.level != maxLevel)
        throw RuleRefusal(
            "materials_do_not_match", "Evolution takes two heroes identical to this one, at level " + std::to_string(maxLevel) + ".");
}

SacrificeOutcome Sacrifice(RarityRule const& rarity, SeededRandom& random)
{
    if (!rarity.sacrifice)
        throw RuleRefusal("cannot_sacrifice", "Heroes of this rarity cannot be sacrificed.");
    auto const& info = *rarity.sacrifice;
    return { info.rewardEssentialCurrency, Amount::Whole(info.furPrice), random.Between(info.minReward, info.maxReward) };
}

CreationCost const& CreationCostOf(std::string_view rarityName)
{
    auto const* rarity = FindRarity(rarityName);
    if (!rarity)
        throw RuleRefusal("unknown_rarity", "There is no rarity \"" + std::string(rarityName) + "\".");
    if (!rarity->creation)
        throw RuleRefusal("cannot_create", "Heroes of this rarity cannot be created at the altar.");
    // The reference points into the static table, so it stays valid after the call.
    return *rarity->creation;
}

double BirthMultiplier(SeededRandom& random)
{
    return random.Chance(BirthBonusChance) ? BirthBonusMultiplier : 1.0;
}

std::size_t PickNewHero(std::size_t count, SeededRandom& random)
{
    // The count must be above zero and fit in an int; the result is an index into the caller's own
    // list of candidates.
    return static_cast<std::size_t>(random.Below(static_cast<int>(count)));
}

std::vector<PveDifficulty> const& PveDifficulties()
{
    static std::vector<PveDifficulty> const difficulties {
        { "easy", { "Easy", "Легко", "简单", "簡單" }, 300, 10, 40, 20, true },
        { "normal", { "Normal", "Нормально", "普通", "普通" }, 800, 20, 80, 50, true },
        { "hard", { "Hard", "Сложно", "困难", "困難" }, 1800, 40, 160, 120, true },
        { "nightmare", { "Nightmare", "Кошмар", "噩梦", "噩夢" }, 4000, 80, 320, 300, true },
    };
    return difficulties;
}

PveDifficulty const* FindPveDifficulty(std::string_view name)
{
    // Disabled rows are found too, so callers must look at enabled themselves.
    for (auto const& difficulty : PveDifficulties())
        if (name == difficulty.name)
            return &difficulty;
    return nullptr;
}

std::vector<EnergyMultiplier> const& EnergyMultipliers()
{
    static std::vector<EnergyMultiplier> const multipliers { { 10, 1.5, true }, { 20, 2, true }, { 50, 3, true } };
    return multipliers;
}

std::optional<double> MultiplierForEnergy(double energySum)
{
    // Zero has no row in the table, so it is answered first. Other sums must equal a row exactly:
    // 20 gives 2, while 15 gives nothing rather than the nearest offer.
    if (energySum == 0)
        return 1.0;
    for (auto const& multiplier : EnergyMultipliers())
        if (multiplier.enabled && multiplier.sum == energySum)
            return multiplier.multiplier;
    return std::nullopt;
}

std::vector<ExpeditionDifficulty> const& ExpeditionDifficulties()
{
    // A maxTeamPower of nullopt means no upper limit. The two last numbers are the FUR reward,
    // then the experience per hero.
    static std::vector<ExpeditionDifficulty> const difficulties {
        { "scouting", 300, 5, 300, 100, 1500, true, 50, 30 },
        { "raid", 800, 10, 900, 400, 4000, true, 150, 80 },
        { "campaign", 1800, 20, 3600, 1000, std::nullopt, true, 400, 200 },
        { "crusade", 4000, 40, 14400, 2500, std::nullopt, true, 1200, 500 },
    };
    return difficulties;
}

ExpeditionDifficulty const* FindExpeditionDifficulty(std::string_view name)
{
    for (auto const& difficulty : ExpeditionDifficulties())
        if (name == difficulty.name)
            return &difficulty;
    return nullptr;
}

double ExpeditionSuccessChance(ExpeditionDifficulty const& difficulty, std::int64_t teamPower)
{
    double ratio = static_cast<double>(teamPower) / static_cast<double>(difficulty.recommendedCommandPower);
    // For raid, recommended 800, a team of 1200 gets 0.75, and from 1520 up the chance stays at
    // 0.95. The team's power range is not checked here.
    return std::clamp(0.5 * ratio, 0.05, 0.95);
}

bool ExpeditionSucceeds(ExpeditionDifficulty const& difficulty, std::int64_t teamPower, SeededRandom& random)
{
    return random.Chance(ExpeditionSuccessChance(difficulty, teamPower));
}

Amount ExpeditionExperience(ExpeditionDifficulty const& difficulty, bool success)
{
    Amount experience = Amount::Whole(difficulty.experiencePerHero);
    // A failed raid gives 80 * 0.25 = 20 experience per hero.
    return success ? experience : experience.Times(FailedExpeditionExperienceShare);
}

std::vector<StartingBalance> const& StartingBalances()
{
    // Codes must match Currencies; EXP and PVE have no starting row.
    static std::vector<StartingBalance> const balances {
        { "FUR", 5000 },
        { "ENR", 100 },
        { "GEM", 50 },
        { "ESS", 100 },
        { "UESS", 40 },
        { "RESS", 15 },
    };
    return balances;
}

} // namespace Realm::Rules
