// The realm's rules where they decide something: level-up, feeding, evolution, sacrifice, the
// birth multiplier, the battle's numbers, and the hero's exact wire form.
#include "realm/game/HeroStore.h"
#include "realm/rules/BattleRules.h"
#include "realm/rules/GameRules.h"
#include "realm/rules/RuleRefusal.h"
#include "realm/rules/SeededRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Realm;
using Rules::HeroFacts;

namespace {

// Pins down the game's decisions by calling the rule functions with hand-made hero facts and
// comparing plans, prices and refusals. Facts and Rarity build the input, and RefusalOf turns a
// thrown refusal into its code, so allowed and refused calls can be compared in the same way.
// Expected numbers are mostly written out, which means that a change to the rarity tables has to
// be matched here. Random rules run on seeded sources, so their results repeat from run to run.
// The last test leaves the rules and looks at the hero's JSON text.
Rules::RarityRule const& Rarity(char const* name)
{
    return *Rules::FindRarity(name);
}

// The code of the refusal the call throws, or "" when it does not refuse.
template<typename F> std::string RefusalOf(F&& call)
{
    // Only a RuleRefusal is turned into a code. Another exception passes through and fails the
    // test, so a crash in a rule cannot be mistaken for a refusal.
    try {
        call();
    } catch (Rules::RuleRefusal const& refusal) {
        return refusal.Code();
    }
    return "";
}

// The defaults describe a plain wolf with multiplier 1, so a test names just the facts it cares
// about. The race is fixed to "animal".
HeroFacts Facts(char const* rarity, int evo, int level, Amount experience, char const* name = "wolf", double multiplier = 1)
{
    return { name, "animal", rarity, multiplier, evo, level, experience };
}

} // namespace

// In these rows a price is the level being left times a rate set by rarity and evolution. For
// ordinary at evolution 0 the rate is 50, so going from level 1 to 4 costs 50 + 100 + 150 = 300.
// For unusual at evolution 1 it is 160, so levels 4 and 5 cost 640 and 800.
TEST(LevelUpRule, EachLevelCostsItsOwnPriceByRarityEvolutionAndLevel)
{
    struct Case {
        char const* rarity;
        int evo;
        int level;
        int levels;
        int newLevel;
        std::vector<std::int64_t> prices;
    } const cases[] = {
        { "ordinary", 0, 1, 1, 2, { 50 } },
        { "ordinary", 0, 1, 3, 4, { 50, 100, 150 } },
        { "ordinary", 0, 9, 1, 10, { 450 } },
        { "unusual", 1, 4, 2, 6, { 640, 800 } },
        { "rare", 0, 3, 1, 4, { 360 } },
        { "mythical", 2, 19, 1, 20, { 22800 } },
    };
    for (auto const& c : cases) {
        // Ten million experience is enough for all the rows, so a refusal for lack of experience
        // cannot hide a wrong price.
        HeroFacts hero = Facts(c.rarity, c.evo, c.level, Amount::Whole(10'000'000));
        Rules::LevelUpPlan plan = Rules::PlanLevelUp(Rarity(c.rarity), hero, c.levels);
        std::vector<std::int64_t> prices;
        for (Amount price : plan.prices)
            prices.push_back(price.Floor());
        EXPECT_EQ(plan.newLevel, c.newLevel) << c.rarity << " " << c.evo << "/" << c.level;
        EXPECT_EQ(prices, c.prices) << c.rarity << " " << c.evo << "/" << c.level;
        // The total is added up from the expected prices, not from the plan's, so FurCost is
        // checked independently of the list it sums.
        std::int64_t total = 0;
        for (auto price : c.prices)
            total += price;
        EXPECT_EQ(plan.FurCost(), Amount::Whole(total));
    }
}

// Experience is a running total that is compared with the threshold of each level to be completed;
// levelling up is not paid from it. A plan for several levels is all or nothing.
TEST(LevelUpRule, NeedsEachLevelsExperienceAndStopsAtTheLastLevel)
{
    auto const& ordinary = Rarity("ordinary");
    // Level 1 of an ordinary hero completes at 100, level 2 at 300.
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 1, Amount::Whole(99)), 1); }), "not_enough_experience");
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 1, Amount::Whole(100)), 1); }), "");
    // Enough for the first level, not for the second: the whole plan is refused.
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 1, Amount::Whole(299)), 2); }), "not_enough_experience");
    // 300 meets both the 100 of level 1 and the 300 of level 2, so the hero goes from 1 to 3.
    EXPECT_EQ(Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 1, Amount::Whole(300)), 2).newLevel, 3);
    // Starting at 9 and asking for 2 levels would reach 11, past the last level 10 of evolution 0.
    // The experience is ample, so the level limit must be what refuses.
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 9, Amount::Whole(1'000'000)), 2); }), "max_level");
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 0, 10, Amount::Whole(1'000'000)), 1); }), "max_level");
    EXPECT_EQ(RefusalOf([&] { Rules::PlanLevelUp(ordinary, Facts("ordinary", 1, 10, Amount::Whole(1'000'000)), 1); }), "")
        << "the second evolution level has 15 levels";
}

// Each stat is scaled, then rounded to the nearest whole number with halves going up: 78.75 gives
// 79 and 236.25 gives 236. The last row shows the lower limit on the multiplier: with 0.1 in place
// of 0.01, attack 10 becomes 1 and health 30 becomes 3.
TEST(StatsRule, GrowWithLevelEvolutionAndMultiplierInWholeNumbers)
{
    struct Case {
        char const* rarity;
        int evo;
        int level;
        double multiplier;
        int attack;
        int health;
        int recovery;
    } const cases[] = {
        { "ordinary", 0, 1, 1, 10, 30, 1 }, { "unusual", 0, 1, 1.5, 20, 59, 2 }, // 19.5 and 58.5 round up
        { "rare", 1, 10, 1.5, 79, 236, 11 }, // 78.75 and 236.25
        { "mythical", 2, 7, 1.5, 150, 444, 22 }, { "ordinary", 0, 1, 0.01, 1, 3, 1 }, // the multiplier counts as at least 0.1
    };
    for (auto const& c : cases) {
        Rules::Stats stats = Rules::StatsFor(Rarity(c.rarity), c.evo, c.level, c.multiplier);
        EXPECT_EQ(stats.level, c.level);
        EXPECT_EQ(stats.attack, c.attack) << c.rarity << " " << c.evo << "/" << c.level << " x" << c.multiplier;
        EXPECT_EQ(stats.health, c.health) << c.rarity << " " << c.evo << "/" << c.level << " x" << c.multiplier;
        EXPECT_EQ(stats.recovery, c.recovery) << c.rarity << " " << c.evo << "/" << c.level << " x" << c.multiplier;
    }
}

TEST(FeedingRule, TheReceiversRarityPaysAndTheFoodGivesItsShare)
{
    auto const& rare = Rarity("rare");
    auto const& ordinary = Rarity("ordinary");
    // The receiver is rare and the food ordinary, so mixing up the two arguments would show in the
    // price. A tenth of 555 is 55.5, and the fraction is dropped to give 55.
    Rules::Feeding fed = Rules::PlanFeeding(rare, Facts("rare", 0, 3, Amount()), ordinary, Facts("ordinary", 0, 4, Amount::Whole(555)));
    EXPECT_EQ(fed.furPrice, Amount::Whole(rare.feedingPriceInFur));
    EXPECT_EQ(fed.experience, Amount::Whole(55));
    // An untouched level-1 hero gives a thousandth of its last threshold (ordinary: 4500).
    EXPECT_EQ(
        Rules::PlanFeeding(rare, Facts("rare", 0, 3, Amount()), ordinary, Facts("ordinary", 0, 1, Amount())).experience, Amount::Whole(4));
    // A receiver already at its last level is refused, whatever the food is worth.
    EXPECT_EQ(RefusalOf([&] { Rules::PlanFeeding(rare, Facts("rare", 0, 10, Amount()), ordinary, Facts("ordinary", 0, 1, Amount())); }),
        "max_level");
}

TEST(EvolutionRule, TakesALastLevelHeroAndTwoIdenticalOnes)
{
    auto const& epic = Rarity("epic");
    // Level 10 is the last level at evolution 0, which makes this hero ready to evolve. Its 5000
    // experience differs from the zero of the materials below, so the matching row also shows that
    // experience is not compared.
    HeroFacts const hero = Facts("epic", 0, 10, Amount::Whole(5000));
    EXPECT_EQ(Rules::EvolutionPrice(epic, hero), Amount::Whole(epic.evoPriceInFur));
    EXPECT_EQ(RefusalOf([&] { Rules::EvolutionPrice(epic, Facts("epic", 0, 9, Amount())); }), "level_too_low");
    // Level 20 is high enough here, so the refusal comes from evolution 2 having no next step.
    EXPECT_EQ(RefusalOf([&] { Rules::EvolutionPrice(epic, Facts("epic", 2, 20, Amount())); }), "max_evolution");

    // The first row fits, and each later row changes one fact: level, name, multiplier, rarity or
    // evolution. A failing row therefore points straight at the comparison that broke.
    struct Case {
        HeroFacts material;
        bool fits;
    } const cases[] = {
        { Facts("epic", 0, 10, Amount()), true },
        { Facts("epic", 0, 9, Amount()), false },
        { Facts("epic", 0, 10, Amount(), "bear"), false },
        { Facts("epic", 0, 10, Amount(), "wolf", 1.5), false },
        { Facts("rare", 0, 10, Amount()), false },
        { Facts("epic", 1, 10, Amount()), false },
    };
    for (auto const& c : cases)
        EXPECT_EQ(RefusalOf([&] { Rules::CheckEvolutionMaterial(hero, c.material); }), c.fits ? "" : "materials_do_not_match")
            << c.material.name << " " << c.material.rarity << " " << c.material.evoLevel << "/" << c.material.level << " x"
            << c.material.multiplier;
}

TEST(SacrificeRule, RewardsStayInTheRaritysRangeAndReachBothEnds)
{
    // One source is shared by all the rarities, so their order in the table decides which draws
    // each one gets. Reordering the table changes the sequences, though the expectations stay the
    // same.
    Rules::SeededRandom random(42);
    for (auto const& rarity : Rules::RarityRules()) {
        // The range and prices below are read through this optional, so the test has to stop here
        // if it is empty.
        ASSERT_TRUE(rarity.sacrifice.has_value()) << rarity.name;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            auto outcome = Rules::Sacrifice(rarity, random);
            EXPECT_STREQ(outcome.currency, rarity.sacrifice->rewardEssentialCurrency);
            EXPECT_EQ(outcome.furPrice, Amount::Whole(rarity.sacrifice->furPrice));
            seen.insert(outcome.reward);
        }
        EXPECT_EQ(*seen.begin(), rarity.sacrifice->minReward) << rarity.name;
        EXPECT_EQ(*seen.rbegin(), rarity.sacrifice->maxReward) << rarity.name;
        // With both ends seen, the count proves there are no gaps. A range from 3 to 6 would need
        // 6 - 3 + 1 = 4 different rewards.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(rarity.sacrifice->maxReward - rarity.sacrifice->minReward + 1)) << rarity.name;
    }
    // Works on a copy, so that removing the sacrifice does not alter the shared rarity table for
    // other tests.
    Rules::RarityRule withoutSacrifice = Rarity("ordinary");
    withoutSacrifice.sacrifice.reset();
    EXPECT_EQ(RefusalOf([&] { Rules::Sacrifice(withoutSacrifice, random); }), "cannot_sacrifice");
}

TEST(AltarRule, KnowsItsPricesAndRefusesWhatItCannotMake)
{
    EXPECT_EQ(Rules::CreationCostOf("unusual").essentialPrice, 30);
    // Two different refusals: "mythical" is a real rarity that cannot be made at the altar, while
    // "golden" is not a rarity at all.
    EXPECT_EQ(RefusalOf([] { Rules::CreationCostOf("mythical"); }), "cannot_create");
    EXPECT_EQ(RefusalOf([] { Rules::CreationCostOf("golden"); }), "unknown_rarity");
}

TEST(BirthMultiplier, ASeededSourceGivesTheSameSequenceAndAboutOneInTen)
{
    // Builds a fresh source on every call. Sharing one would continue its sequence, and the
    // comparison of two runs with seed 7 would fail.
    auto draw = [](std::uint64_t seed) {
        Rules::SeededRandom random(seed);
        std::vector<double> multipliers;
        for (int i = 0; i < 2000; ++i)
            multipliers.push_back(Rules::BirthMultiplier(random));
        return multipliers;
    };
    auto const first = draw(7);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
    int bonus = 0;
    for (double m : first) {
        // Exact comparison of doubles is intended, since a birth gives one of two fixed values and
        // nothing is calculated from them.
        EXPECT_TRUE(m == 1.0 || m == Rules::BirthBonusMultiplier) << m;
        bonus += m == Rules::BirthBonusMultiplier;
    }
    // Fixed by the seed, so not a flaky bound: 2000 draws at 10% give about 200.
    EXPECT_GT(bonus, 140);
    EXPECT_LT(bonus, 260);
}

// Both bounds belong to the range, so -2 to 2 has five possible results and all must turn up.
// Equal bounds are allowed and give that value, but reversed ones throw. A chance of 0 must miss
// and a chance of 1 must hit.
TEST(SeededRandom, BoundedDrawsStayInsideTheirBounds)
{
    Rules::SeededRandom random(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(random.Between(-2, 2));
    EXPECT_EQ(seen, (std::set<int> { -2, -1, 0, 1, 2 }));
    EXPECT_EQ(random.Between(5, 5), 5);
    EXPECT_THROW(random.Between(3, 2), std::invalid_argument);
    EXPECT_FALSE(random.Chance(0));
    EXPECT_TRUE(random.Chance(1));
}

// Scaled multiplies, rounds to the nearest whole number and then lifts the result to at least 1,
// so 7 x 0.0 still gives 1. The match rows fit a factor of a third per matched piece: 9 x 4/3 = 12
// and 10 x 5/3 = 16.67, which rounds to 17.
TEST(BattleRules, EffectsAreWholeRoundedAndAtLeastOne)
{
    struct Case {
        int value;
        double factor;
        int expected;
    } const cases[] = {
        { 10, Rules::VengeanceFactor, 20 }, { 3, Rules::CurseFactor, 2 }, // 1.5 rounds away from zero
        { 1, Rules::ShoulderToShoulderFactor, 1 }, // never below one
        { 7, 0.0, 1 }, { 9, Rules::MatchFactor(4), 12 }, { 10, Rules::MatchFactor(5), 17 }, // 16.67
    };
    for (auto const& c : cases)
        EXPECT_EQ(Rules::Scaled(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
    // Half of 7 is 3.5, and the shield rounds it down, unlike Scaled, which would give 4.
    EXPECT_EQ(Rules::ShieldedDamage(7), 3);
    EXPECT_EQ(Rules::AbilityCooldown("ancestors protection"), 5);
    EXPECT_EQ(Rules::AbilityCooldown("vengeance"), 3);
    // An unknown ability has a cooldown of 0 and is not refused.
    EXPECT_EQ(Rules::AbilityCooldown("juggling"), 0);
}

TEST(BattleRules, TheClientsStepIsShorterButNeverUnderASecond)
{
    using std::chrono::seconds;
    EXPECT_EQ(Rules::ClientStepDuration(Rules::BattleStepDuration, Rules::ClientStepMargin), seconds(25));
    // 3 - 5 would be negative, so the result is raised to one second.
    EXPECT_EQ(Rules::ClientStepDuration(seconds(3), seconds(5)), seconds(1));
}

// Health and attack both come from the recommended power of the difficulty, so a change in that
// table moves these numbers too. The expected attack is a tenth of the health, with 7.5 rounded to
// 8 in the easy row.
TEST(BattleRules, EnemiesTakeTheirShareOfTheRecommendedPower)
{
    struct Case {
        char const* difficulty;
        int health;
        int attack;
    } const cases[] = { { "easy", 75, 8 }, { "normal", 200, 20 }, { "hard", 450, 45 }, { "nightmare", 1000, 100 } };
    for (auto const& c : cases) {
        double power = Rules::FindPveDifficulty(c.difficulty)->recommendedCommandPower;
        EXPECT_EQ(Rules::EnemyHealth(power), c.health) << c.difficulty;
        EXPECT_EQ(Rules::EnemyAttack(power), c.attack) << c.difficulty;
    }
    EXPECT_EQ(Rules::EnemyAttack(10), 1);
}

TEST(HeroWireForm, WritesTheExperienceAsItsExactDecimal)
{
    Game::Hero hero { "6f1c2b9e-1111-4222-8333-444455556666", "u-1", "wolf", "animal", "unity", "ordinary", 1, 0, 3, Amount(),
        std::nullopt };
    // Units are ten-thousandths, so 12,345,678 units are written as 1234.5678 and a single unit as
    // 0.0001. The closing brace in each text matters: without it, the first row would also accept
    // a number that merely begins with 0.
    struct Case {
        std::int64_t units;
        char const* text;
    } const cases[] = {
        { 0, "\"totalExperience\":0}" },
        { 12'345'678, "\"totalExperience\":1234.5678}" },
        { 1, "\"totalExperience\":0.0001}" },
        // Beyond what a double holds exactly.
        { 9'000'000'000'000'000'001, "\"totalExperience\":900000000000000.0001}" },
    };
    for (auto const& c : cases) {
        hero.experience = Amount::FromUnits(c.units);
        // The raw text is searched instead of parsed, because a JSON parser would read the number
        // as a double and lose the last digit of the largest case.
        std::string text = Game::HeroStore::WireJson(hero);
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
}
