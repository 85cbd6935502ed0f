// The actions of a step: race attacks, hearts, abilities, enemy attacks and the end of a battle.
#include "realm/battle/Ability.h"
#include "realm/battle/StepActions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Realm::Battle;

namespace {

// The unshuffled table: 0 human, 1 undead, 2 animal, 3 magical creatures, 4 heart.
constexpr int kHuman = 0, kUndead = 1, kHeart = 4;

// Starts at full health with no recovery and no ability, so a hero built with the defaults is not
// healed by hearts and fires nothing. In these tests Index equals the fighter's position in its
// vector, which is how the expected actions name it. Tests that need a wounded or dead fighter
// lower CurrentHealth afterwards.
Fighter Hero(int index, const char* race, int attack, int health, int recovery = 0, const char* ability = "")
{
    Fighter f;
    f.Index = index;
    f.Race = race;
    f.Stats = { 1, attack, health, recovery };
    f.CurrentHealth = health;
    f.Ability = ability;
    return f;
}

// One stage that removed `count` crystals of each listed colour.
std::vector<Stage> Removed(std::vector<std::pair<int, int>> colours)
{
    Stage stage;
    for (auto [colour, count] : colours) {
        Match m { colour, {} };
        // The cells all lie in row 0, as the expected values rest on the colour and the number of
        // crystals alone. An empty colour list still gives one stage, just without matches.
        for (int i = 0; i < count; ++i)
            m.Indices.push_back({ 0, i });
        stage.Matches.push_back(m);
    }
    return { stage };
}

// The parts of an Action that are compared exactly. The multiplier is a floating-point value and
// is checked separately, with a tolerance.
struct Brief {
    bool IsPlayer;
    int Index;
    bool IsPlayerTarget;
    int Target;
    int Change;
    int Health;
    bool UsedAbility;
    friend bool operator==(const Brief&, const Brief&) = default;
};

std::vector<Brief> Briefly(const std::vector<Action>& actions)
{
    std::vector<Brief> out;
    for (const auto& a : actions)
        out.push_back({ a.IsPlayer, a.Index, a.IsPlayerTarget, a.Target, a.Change, a.Health, a.UsedAbility });
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Brief. A
// failed comparison then prints a line such as "P0->E1 -13 =187" instead of raw bytes.
void PrintTo(const Brief& b, std::ostream* os)
{
    *os << (b.IsPlayer ? "P" : "E") << b.Index << "->" << (b.IsPlayerTarget ? "P" : "E") << b.Target << " " << b.Change << " =" << b.Health
        << (b.UsedAbility ? " ability" : "");
}

} // namespace

TEST(StepActions, MatchedRacesAttackThenHeartsHealThenEnemiesStrike)
{
    ColourTable colours;
    std::vector<Fighter> player = { Hero(0, "human", 10, 100, 5), Hero(1, "undead", 20, 100, 6), Hero(2, "human", 30, 50, 0) };
    // Wounded by 10, so the recovery of 5 fits without reaching the maximum.
    player[0].CurrentHealth = 90;
    std::vector<Fighter> enemies = { Hero(0, "animal", 7, 200), Hero(1, "animal", 9, 200) };
    StepActions actions(player, enemies, colours, 1);
    // Four humans and three hearts: humans strike at 4/3, hearts give recovery in full.
    const auto result = actions.Run(Removed({ { kHuman, 4 }, { kHeart, 3 } }), 1, {});
    // Fractions are dropped: 10 * 4/3 = 13.3 strikes for 13, and 30 * 4/3 for 40, taking enemy 1
    // from 200 to 187 and then 147. Undead hero 1 stays out because no undead crystals were
    // removed. The heal comes before the enemy blows, so hero 0 goes 90, 95, 88.
    const std::vector<Brief> expected = {
        { true, 0, false, 1, -13, 187, false },
        { true, 2, false, 1, -40, 147, false },
        { true, 0, true, 0, 5, 95, false }, // hero 1 is at full health, hero 2 has no recovery
        { false, 0, true, 0, -7, 88, false },
        { false, 1, true, 1, -9, 91, false },
    };
    EXPECT_EQ(Briefly(result), expected);
    EXPECT_DOUBLE_EQ(result[0].Multiplier, 4.0 / 3.0);
    // No outcome while both sides still have a living fighter.
    EXPECT_EQ(actions.Outcome(), std::nullopt);
}

TEST(StepActions, ADeadChoiceRetargetsTheWeakestLivingEnemyAndAWinStopsTheStep)
{
    ColourTable colours;
    std::vector<Fighter> player = { Hero(0, "undead", 50, 100), Hero(1, "undead", 50, 100) };
    std::vector<Fighter> enemies = { Hero(0, "animal", 9, 100), Hero(1, "animal", 9, 40), Hero(2, "animal", 9, 30) };
    // The request below aims at this dead enemy. Among the living, 30 health is weaker than 40, so
    // enemy 2 is struck first and enemy 1 after it.
    enemies[0].CurrentHealth = 0;
    StepActions actions(player, enemies, colours, 1);
    const auto result = actions.Run(Removed({ { kUndead, 3 } }), 0, {});
    // A blow is recorded as the health it really took: 50 attack gives -30 and then -40, and
    // health stops at 0. With the last enemy dead, no strike follows.
    const std::vector<Brief> expected = { { true, 0, false, 2, -30, 0, false }, { true, 1, false, 1, -40, 0, false } };
    EXPECT_EQ(Briefly(result), expected);
    EXPECT_EQ(actions.Outcome(), "win");
}

TEST(StepActions, EnemiesStrikeTheirOwnPositionOrTheWeakestHeroAndCanWinTheBattle)
{
    ColourTable colours;
    std::vector<Fighter> player = { Hero(0, "human", 1, 30), Hero(1, "human", 1, 5) };
    std::vector<Fighter> enemies = { Hero(0, "animal", 40, 100), Hero(1, "animal", 40, 100), Hero(2, "animal", 40, 100) };
    StepActions actions(player, enemies, colours, 1);
    const auto result = actions.Run(Removed({}), 0, {});
    // The blows of 40 are capped at the 30 and 5 health left. After the second, no hero is alive,
    // so enemy 2 gets no action.
    const std::vector<Brief> expected = { { false, 0, true, 0, -30, 0, false }, { false, 1, true, 1, -5, 0, false } };
    EXPECT_EQ(Briefly(result), expected);
    EXPECT_EQ(actions.Outcome(), "lose");
}

TEST(StepActions, EveryAbilityHasItsEffect)
{
    struct Case {
        const char* Ability;
        // Some abilities add no entry of their own. Dodge shows as a strike with change 0, shield
        // as strikes of 5 instead of 10 on both heroes, and substitution leaves the enemy strikes
        // as they are. Headache does add its hit, and its stun shows as the missing strike of
        // enemy 0.
        std::vector<Brief> Expected;
    };
    // The acting hero (position 0: attack 20, recovery 10, 60 of 100 health) fires; an ally at
    // position 1 (human, attack 8, 30 of 100) stands by. Two enemies (attack 10, 100 health) then
    // strike positions 0 and 1; enemy 0 is the chosen target.
    const Case cases[] = {
        { "dodge", { { false, 0, true, 0, 0, 60, false }, { false, 1, true, 1, -10, 20, false } } },
        { "shield", { { false, 0, true, 0, -5, 55, false }, { false, 1, true, 1, -5, 25, false } } },
        { "vengeance",
            { { true, 0, false, 0, -40, 60, true }, { false, 0, true, 0, -10, 50, false }, { false, 1, true, 1, -10, 20, false } } },
        { "curse",
            { { true, 0, false, 0, -10, 90, true }, { true, 0, false, 1, -10, 90, true }, { false, 0, true, 0, -10, 50, false },
                { false, 1, true, 1, -10, 20, false } } },
        { "ancestors protection",
            { { true, 0, true, 0, 25, 85, true }, { true, 0, true, 1, 25, 55, true }, { false, 0, true, 0, -10, 75, false },
                { false, 1, true, 1, -10, 45, false } } },
        { "unity", { { true, 0, false, 0, -40, 60, true }, { false, 0, true, 0, -10, 50, false }, { false, 1, true, 1, -10, 20, false } } },
        { "bloodsucker",
            { { true, 0, false, 0, -20, 80, true }, { true, 0, true, 0, 20, 80, true }, { false, 0, true, 0, -10, 70, false },
                { false, 1, true, 1, -10, 20, false } } },
        { "headache", { { true, 0, false, 0, -10, 90, true }, { false, 1, true, 1, -10, 20, false } } },
        { "shoulder to shoulder",
            { { true, 0, false, 0, -7, 93, true }, { false, 0, true, 0, -10, 50, false }, { false, 1, true, 1, -10, 20, false } } },
        { "witch doctor",
            { { true, 0, true, 1, 30, 60, true }, { false, 0, true, 0, -10, 50, false }, { false, 1, true, 1, -10, 50, false } } },
        { "substitution", { { false, 0, true, 0, -10, 50, false }, { false, 1, true, 1, -10, 20, false } } },
    };
    // Run changes the fighters in place, so a case needs fresh ones. Bloodsucker shows the running
    // health: hero 0 deals 20, rises from 60 to 80, then falls to 70 under enemy 0's blow.
    for (const auto& c : cases) {
        ColourTable colours;
        std::vector<Fighter> player = { Hero(0, "human", 20, 100, 10, c.Ability), Hero(1, "human", 8, 100) };
        player[0].CurrentHealth = 60;
        player[1].CurrentHealth = 30;
        std::vector<Fighter> enemies = { Hero(0, "animal", 10, 100), Hero(1, "animal", 10, 100) };
        StepActions actions(player, enemies, colours, 1);
        // No crystals are removed, which keeps race attacks and hearts out of the result. The last
        // argument lists the positions of the heroes whose abilities fire.
        EXPECT_EQ(Briefly(actions.Run(Removed({}), 0, { 0 })), c.Expected) << c.Ability;
        // The cooldown is written back to the caller's fighter, and at its full value: the step
        // that fires an ability does not also count it down.
        EXPECT_EQ(player[0].CooldownTurn, AbilityCooldown(AbilityFromWord(c.Ability))) << c.Ability;
    }
}

TEST(StepActions, ReadyEnemyAbilitiesFireByThemselves)
{
    ColourTable colours;
    std::vector<Fighter> player = { Hero(0, "human", 30, 100, 10) };
    player[0].CurrentHealth = 50;
    std::vector<Fighter> enemies = { Hero(0, "animal", 10, 100, 0, "substitution"), Hero(1, "animal", 10, 100, 0, "dodge") };
    enemies[1].CooldownTurn = 2; // not ready: the enemy takes the full blow
    // The chosen enemy 0 cancels the hearts this step; enemy 1's dodge waits.
    StepActions actions(player, enemies, colours, 1);
    // The player aims at enemy 1, so a dodge fired too early would turn the -30 into 0.
    const auto result = actions.Run(Removed({ { kHuman, 3 }, { kHeart, 3 } }), 1, {});
    // No heal appears although three hearts were removed and the hero lacks 50 health; he goes
    // straight from 50 to 40 and 30. Enemy 1 has no hero opposite its position and strikes hero 0
    // instead.
    const std::vector<Brief> expected
        = { { true, 0, false, 1, -30, 70, false }, { false, 0, true, 0, -10, 40, false }, { false, 1, true, 0, -10, 30, false } };
    EXPECT_EQ(Briefly(result), expected);
    EXPECT_EQ(enemies[0].CooldownTurn, AbilityCooldown(Ability::Substitution));
    EXPECT_EQ(enemies[1].CooldownTurn, 1);
}

TEST(StepActions, AnEnemyHeadacheCostsTheHeroItsNextAttack)
{
    ColourTable colours;
    std::vector<Fighter> player = { Hero(0, "human", 30, 100) };
    std::vector<Fighter> enemies = { Hero(0, "animal", 10, 500, 0, "headache") };
    StepActions first(player, enemies, colours, 1);
    first.Run(Removed({}), 0, {});
    // A new StepActions over the same vectors, so the stun has to be carried by the fighters and
    // not by the object that ran the first step.
    StepActions second(player, enemies, colours, 2);
    const auto result = second.Run(Removed({ { kHuman, 3 } }), 0, {});
    // The one action is the enemy's plain strike; the three human crystals would otherwise have
    // added the hero's attack.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FALSE(result[0].IsPlayer) << "the stunned hero should not have attacked";
}
