// A whole battle: determinism, the drag and substitution before the cascade, refusals, time-outs,
// cooldowns, the end and the reward.
#include "realm/battle/Ability.h"
#include "realm/battle/Battle.h"
#include "realm/battle/Cascade.h"
#include "realm/battle/Drag.h"
#include "realm/battle/InvalidStepError.h"
#include "realm/battle/MatchFinder.h"
#include "realm/battle/Reward.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace Realm::Battle;

namespace {

// Plays whole battles from fixed seeds and checks them from outside, through the board, the
// recorded steps and the result. Hero and ArmySetup build the two sides, Move supplies a legal
// path for a given turn, and SameSteps compares two histories. Where a step's boards are
// predicted, the test copies the battle's board and random source before playing, applies the drag
// or the recolour to the copy and resolves the cascade on it. The reward tests need no battle,
// just a seeded source.
Fighter Hero(const char* race, int attack, int health, const char* ability = "")
{
    Fighter f;
    f.Race = race;
    f.Stats = { 1, attack, health, 3 };
    f.CurrentHealth = health;
    f.Ability = ability;
    return f;
}

// The layout is relied on below: heroes 0 and 2 carry an ability and hero 1 has none, and there
// are two enemies because Move alternates between targets 0 and 1. The low default attack keeps
// the heroes alive for many turns.
BattleSetup ArmySetup(std::uint64_t seed, int enemyAttack = 1)
{
    return { seed, { Hero("human", 5, 100, "substitution"), Hero("undead", 5, 100), Hero("animal", 5, 100, "vengeance") },
        { Hero("undead", enemyAttack, 300), Hero("animal", enemyAttack, 300) } };
}

// A move that walks the crystal at [2,2] one cell right and back up: always a legal path.
StepRequest Move(int turn)
{
    // The row cycles with the turn, so successive moves disturb different parts of the board. Row
    // 0 has nothing above it and turns down instead: turn 0 goes [0,1], [0,2], [1,2], while turn 3
    // goes [3,1], [3,2], [2,2].
    const int row = turn % Board::Rows;
    return { turn % 2, { row, 1 }, { { row, 2 }, { row == 0 ? 1 : row - 1, 2 } }, {} };
}

// Compares boards, the change and target of the actions, and the result. Times, turn numbers and
// ability states are left out, so two histories that differ just there count as the same.
bool SameSteps(const std::vector<StepResult>& a, const std::vector<StepResult>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Equal sizes are settled first, because the loops below index b with the bounds of a.
        if (a[i].Changes.size() != b[i].Changes.size() || a[i].Actions.size() != b[i].Actions.size() || a[i].Result != b[i].Result)
            return false;
        for (std::size_t s = 0; s < a[i].Changes.size(); ++s)
            if (!(a[i].Changes[s].Field == b[i].Changes[s].Field))
                return false;
        for (std::size_t k = 0; k < a[i].Actions.size(); ++k)
            if (a[i].Actions[k].Change != b[i].Actions[k].Change || a[i].Actions[k].Target != b[i].Actions[k].Target)
                return false;
    }
    return true;
}

} // namespace

TEST(Battle, TheSameSeedAndMovesGiveTheSameSessionAndAnotherSeedAnother)
{
    Battle a(ArmySetup(42)), b(ArmySetup(42)), c(ArmySetup(43));
    EXPECT_EQ(a.Field(), b.Field());
    EXPECT_FALSE(MatchFinder::HasMatch(a.Field()));
    // A finished battle refuses further steps, hence the check on a. It covers b too, which has
    // the same seed and moves; c may end earlier and is checked on its own.
    for (int turn = 0; turn < 12 && !a.Finished(); ++turn) {
        a.Play(Move(turn), turn);
        b.Play(Move(turn), turn);
        if (!c.Finished())
            c.Play(Move(turn), turn);
    }
    EXPECT_TRUE(SameSteps(a.Steps(), b.Steps()));
    // One difference is enough: two seeds may agree on the final board or on the compared steps,
    // but not on both.
    EXPECT_FALSE(a.Field() == c.Field() && SameSteps(a.Steps(), c.Steps()));
}

TEST(Battle, AStepIsTheRecordedDragFollowedByTheCascadeAndEndsOnAStillBoard)
{
    Battle battle(ArmySetup(5));
    for (int turn = 0; turn < 20 && !battle.Finished(); ++turn) {
        // Board and random source have to be copied before Play, since the step replaces the board
        // and the prediction must draw the same refills.
        Board dragged = battle.Field();
        Drag::Apply(dragged, Move(turn).Item, Move(turn).Path);
        SeededRandom random = battle.Random();
        const auto expected = Cascade::Resolve(dragged, ColourTable::Count, random);
        const StepResult step = battle.Play(Move(turn), 1000 + turn);
        // An assertion that stops the test, as the loop indexes step.Changes by the expected size.
        ASSERT_EQ(step.Changes.size(), expected.size());
        for (std::size_t s = 0; s < expected.size(); ++s)
            EXPECT_EQ(step.Changes[s].Field, expected[s].Field);
        EXPECT_FALSE(MatchFinder::HasMatch(step.Changes.back().Field));
        EXPECT_EQ(battle.Field(), step.Changes.back().Field);
        // Steps count from 1 while the loop counts from 0; the time handed to Play is recorded
        // unchanged.
        EXPECT_EQ(step.Turn, turn + 1);
        EXPECT_EQ(step.TimeMicroseconds, 1000 + turn);
        EXPECT_FALSE(step.Timeout);
    }
}

TEST(Battle, SubstitutionTurnsHeartsIntoTheHerosRaceBeforeTheDrag)
{
    Battle battle(ArmySetup(9));
    // Abilities start on full cooldown. A time-out counts as a turn, so it brings the cooldown
    // down by one without moving a crystal.
    for (int i = 0; i < AbilityCooldown(Ability::Substitution); ++i) {
        EXPECT_FALSE(battle.PlayerAbilities()[0].CanActivate);
        battle.TimeOut(i);
    }
    ASSERT_TRUE(battle.PlayerAbilities()[0].CanActivate);
    EXPECT_EQ(battle.PlayerAbilities()[0].CooldownTurn, 0);

    Board expected = battle.Field();
    // The indices come from this battle's own colour table, not from fixed numbers. The path in
    // the request is empty, so the recolour is the one change made to the board before the
    // cascade.
    expected.Recolour(battle.Colours().IndexOf(Race::Heal), battle.Colours().IndexOf(Race::Human));
    SeededRandom random = battle.Random();
    const auto stages = Cascade::Resolve(expected, ColourTable::Count, random);
    const StepResult step = battle.Play({ 0, { 0, 0 }, {}, { { 0, true } } }, 0);
    ASSERT_EQ(step.Changes.size(), stages.size());
    EXPECT_EQ(step.Changes.back().Field, stages.back().Field);
    EXPECT_EQ(step.AbilityActions, std::vector<int> { 0 });
    EXPECT_FALSE(step.PlayerAbilities[0].CanActivate);
    // The step that fires the ability reports the full cooldown again, not one turn less.
    EXPECT_EQ(step.PlayerAbilities[0].CooldownTurn, AbilityCooldown(Ability::Substitution));
}

TEST(Battle, IllegalStepsAreRefusedAndChangeNothing)
{
    Battle battle(ArmySetup(1));
    const Board before = battle.Field();
    const StepRequest refused[] = {
        { 2, { 0, 0 }, {}, {} }, // no enemy at 2
        { -1, { 0, 0 }, {}, {} }, // no enemy at -1
        { 0, { 0, 0 }, { { 1, 1 } }, {} }, // diagonal
        { 0, { 0, 0 }, {}, { { 0, true } } }, // ability still cooling down
        { 0, { 0, 0 }, {}, { { 1, true } } }, // hero without an ability
        { 0, { 0, 0 }, {}, { { 3, false } } }, // no hero at 3
        { 0, { 0, 0 }, {}, { { 1, false }, { 1, false } } }, // listed twice
    };
    // The requests share one battle, so a trace left by a refused one would show in the checks
    // after the loop.
    for (const auto& request : refused)
        EXPECT_THROW(battle.Play(request, 0), InvalidStepError);
    EXPECT_EQ(battle.Field(), before);
    EXPECT_TRUE(battle.Steps().empty());
    EXPECT_EQ(battle.PlayerAbilities()[0].CooldownTurn, AbilityCooldown(Ability::Substitution));
}

TEST(Battle, ATimedOutStepKeepsTheBoardAndTheEnemiesStillAct)
{
    // An attack of 7 is far below a hero's 100 health, so the blows land uncapped and show as
    // exactly -7.
    Battle battle(ArmySetup(3, 7));
    const Board before = battle.Field();
    const StepResult step = battle.TimeOut(99);
    EXPECT_TRUE(step.Timeout);
    ASSERT_EQ(step.Changes.size(), 1u);
    EXPECT_EQ(step.Changes[0].Field, before);
    EXPECT_TRUE(step.Changes[0].Matches.empty());
    ASSERT_EQ(step.Actions.size(), 2u);
    for (const auto& action : step.Actions) {
        EXPECT_FALSE(action.IsPlayer);
        EXPECT_EQ(action.Change, -7);
    }
}

TEST(Battle, EndsWithAResultAndRefusesFurtherSteps)
{
    BattleSetup strong = ArmySetup(4, 1000);
    // An enemy strikes once a step, so killing three heroes in a single time-out takes a third
    // enemy.
    strong.EnemyArmy.push_back(Hero("human", 1000, 300));
    Battle lost(strong);
    const StepResult last = lost.TimeOut(0);
    EXPECT_EQ(last.Result, "lose");
    EXPECT_TRUE(lost.Finished());
    EXPECT_FALSE(lost.Won());
    EXPECT_THROW(lost.Play(Move(0), 0), InvalidStepError);
    EXPECT_THROW(lost.TimeOut(0), InvalidStepError);

    // The four heroes cover the four races, so a match of whichever race brings an attacker, and
    // 1000 attack against 1 health ends it. The enemy's attack of 0 rules out a loss meanwhile.
    Battle won(
        { 6, { Hero("human", 1000, 100), Hero("undead", 1000, 100), Hero("animal", 1000, 100), Hero("magical creatures", 1000, 100) },
            { Hero("animal", 0, 1) } });
    for (int turn = 0; turn < 50 && !won.Finished(); ++turn) {
        StepRequest move = Move(turn);
        // Move picks enemy 1 on odd turns, which would be refused here with a single enemy.
        move.Enemy = 0;
        won.Play(move, turn);
    }
    EXPECT_EQ(won.Result(), "win");
    EXPECT_EQ(won.Steps().back().Result, "win");

    Battle forfeited(ArmySetup(8));
    forfeited.Forfeit();
    EXPECT_EQ(forfeited.Result(), "lose");
}

TEST(Reward, ScalesWithTheMultiplierAndGivesPawsAndHeroesOnlyForAWin)
{
    // The 2 multiplies the amounts: a win gives 40 * 2 = 80 experience and 25 * 2 = 50 paws, a
    // loss 10 * 2 = 20 and no paws. The last value decides the new hero: 1 makes it certain on a
    // win, 0 rules it out.
    const RewardRules rules { 40, 10, 25, 2, 1 };
    SeededRandom random(1);
    const auto won = Reward::For(true, rules, random);
    EXPECT_DOUBLE_EQ(won.ExperiencePerHero, 80);
    EXPECT_DOUBLE_EQ(won.Paws, 50);
    EXPECT_TRUE(won.NewHero);
    const auto lost = Reward::For(false, rules, random);
    EXPECT_DOUBLE_EQ(lost.ExperiencePerHero, 20);
    EXPECT_DOUBLE_EQ(lost.Paws, 0);
    EXPECT_FALSE(lost.NewHero);
    EXPECT_FALSE(Reward::For(true, { 40, 10, 25, 1, 0 }, random).NewHero);
}

TEST(Reward, TheNewHeroIsDrawnFromTheBattlesSourceAndALossDrawsNothing)
{
    const RewardRules always { 40, 10, 25, 1, 1 };
    std::set<std::size_t> entries;
    int bonus = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Two sources with one seed must give the same hero and multiplier, so the draw depends on
        // nothing but the source.
        SeededRandom a(seed), b(seed);
        const auto first = Reward::For(true, always, a);
        const auto again = Reward::For(true, always, b);
        ASSERT_TRUE(first.NewHero);
        EXPECT_EQ(first.NewHeroEntry, again.NewHeroEntry);
        EXPECT_EQ(first.NewHeroMultiplier, again.NewHeroMultiplier);
        EXPECT_LT(first.NewHeroEntry, Realm::Rules::HeroNames().size());
        EXPECT_TRUE(first.NewHeroMultiplier == 1.0 || first.NewHeroMultiplier == Realm::Rules::BirthBonusMultiplier);
        entries.insert(first.NewHeroEntry);
        bonus += first.NewHeroMultiplier != 1.0;
    }
    EXPECT_GT(entries.size(), 5u) << "every seed picked nearly the same hero";
    EXPECT_GT(bonus, 0);
    // The bonus must turn up, but in fewer than 60 of the 200 wins. The seeds are fixed, so these
    // bounds cannot fail by chance from run to run.
    EXPECT_LT(bonus, 60);

    SeededRandom lost(9), untouched(9);
    EXPECT_FALSE(Reward::For(false, always, lost).NewHero);
    // If the lost battle had drawn a number, its source would be ahead and the next values would
    // differ.
    EXPECT_EQ(lost.Next(), untouched.Next());
}
