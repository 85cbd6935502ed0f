// One wire format, two ends: what the realm's battle hub writes is what the client's messages read.
#include "hubs/pve/InitPveMessage.h"
#include "hubs/pve/PlayerStepRequest.h"
#include "hubs/pve/StepResponseMessage.h"
#include "platform/net/signalr/MsgpackCodec.h"
#include "realm/battle/Battle.h"
#include "realm/hubs/PveMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Data::Models::PveHub;
using Platform::Net::MsgpackCodec;
using Platform::Net::MsgpackValue;
namespace RB = Realm::Battle;

namespace {

// Through the bytes, as the wire carries it.
MsgpackValue OverTheWire(const MsgpackValue& value)
{
    // Encoding and decoding make the reader work on values rebuilt from bytes, not on the objects
    // the writer has just made.
    return MsgpackCodec::Decode(MsgpackCodec::Encode(value));
}

// Builds a fighter at full health: the one health argument fills both the stats and CurrentHealth.
// The name derives from the race, so "undead" gives the "name-undead" the test looks for.
RB::Fighter Hero(const char* race, const char* ability, int attack, int health)
{
    RB::Fighter f;
    f.Name = std::string("name-") + race;
    f.Race = race;
    f.Stats = { 4, attack, health, 3 };
    f.CurrentHealth = health;
    f.Ability = ability;
    f.EvoLevel = 1;
    f.Multiplier = 1.5;
    f.Rarity = "epic";
    return f;
}

// Sizes are asserted before the elements are indexed, since a board read too short would otherwise
// be read past its end. A failed ASSERT leaves this helper only; the caller goes on with its next
// check.
void ExpectSameBoard(const FieldModel& field, const RB::Board& board)
{
    ASSERT_EQ(field.Items.size(), static_cast<std::size_t>(RB::Board::Rows));
    for (int r = 0; r < RB::Board::Rows; ++r) {
        ASSERT_EQ(field.Items[r].size(), static_cast<std::size_t>(RB::Board::Columns));
        for (int c = 0; c < RB::Board::Columns; ++c)
            EXPECT_EQ(field.Items[r][c], board.At(r, c)) << r << "," << c;
    }
}

// Compares field by field, with the length of each list asserted before the loop that indexes it.
void ExpectSameStep(const StepResponseMessage& read, const RB::StepResult& step)
{
    EXPECT_EQ(read.Turn, step.Turn);
    EXPECT_EQ(read.TimeMicroseconds, step.TimeMicroseconds);
    ASSERT_EQ(read.Changes.size(), step.Changes.size());
    for (std::size_t s = 0; s < step.Changes.size(); ++s) {
        ExpectSameBoard(read.Changes[s].Field, step.Changes[s].Field);
        ASSERT_EQ(read.Changes[s].Matches.size(), step.Changes[s].Matches.size());
        for (std::size_t m = 0; m < step.Changes[s].Matches.size(); ++m) {
            EXPECT_EQ(read.Changes[s].Matches[m].Color, step.Changes[s].Matches[m].Color);
            ASSERT_EQ(read.Changes[s].Matches[m].Indices.size(), step.Changes[s].Matches[m].Indices.size());
            // Of each match the number of cells and the first cell are compared, so a match needs
            // at least one cell.
            EXPECT_EQ(read.Changes[s].Matches[m].Indices[0].Row, step.Changes[s].Matches[m].Indices[0].Row);
            EXPECT_EQ(read.Changes[s].Matches[m].Indices[0].Column, step.Changes[s].Matches[m].Indices[0].Column);
        }
    }
    ASSERT_EQ(read.Actions.size(), step.Actions.size());
    for (std::size_t a = 0; a < step.Actions.size(); ++a) {
        EXPECT_EQ(read.Actions[a].IsPlayer, step.Actions[a].IsPlayer);
        EXPECT_EQ(read.Actions[a].Index, step.Actions[a].Index);
        EXPECT_EQ(read.Actions[a].IsPlayerTarget, step.Actions[a].IsPlayerTarget);
        EXPECT_EQ(read.Actions[a].Target, step.Actions[a].Target);
        EXPECT_DOUBLE_EQ(read.Actions[a].Multiplier, step.Actions[a].Multiplier);
        EXPECT_EQ(read.Actions[a].Change, step.Actions[a].Change);
        EXPECT_EQ(read.Actions[a].Health, step.Actions[a].Health);
        EXPECT_EQ(read.Actions[a].UsedAbility, step.Actions[a].UsedAbility);
    }
    EXPECT_EQ(read.Result, step.Result);
    ASSERT_EQ(read.PlayerAbilities.size(), step.PlayerAbilities.size());
    for (std::size_t i = 0; i < step.PlayerAbilities.size(); ++i) {
        EXPECT_EQ(read.PlayerAbilities[i].CooldownTurn, step.PlayerAbilities[i].CooldownTurn);
        EXPECT_EQ(read.PlayerAbilities[i].CanActivate, step.PlayerAbilities[i].CanActivate);
    }
    // For these two lists only the lengths are compared.
    EXPECT_EQ(read.EnemyAbilities.size(), step.EnemyAbilities.size());
    EXPECT_EQ(read.AbilityActions.size(), step.AbilityActions.size());
    EXPECT_EQ(read.Timeout, step.Timeout);
}

} // namespace

TEST(BattleMessages, TheClientReadsEveryInitAndStepTheRealmWrites)
{
    // Different races, abilities and values per hero make a mixed-up index visible: the checks on
    // PlayerArmy[1] below expect 25 attack and 90 health, which neither neighbour has.
    RB::Battle battle({ 31, { Hero("human", "dodge", 30, 120), Hero("undead", "vengeance", 25, 90), Hero("animal", "curse", 20, 80) },
        { Hero("magical creatures", "shield", 9, 400), Hero("undead", "headache", 7, 300) } });
    std::vector<RB::StepResult> steps;
    // Plays at most eight turns and stops early if the battle ends, since a finished battle takes
    // no more moves here.
    for (int turn = 0; turn < 8 && !battle.Finished(); ++turn) {
        // Every ability that is ready is used at once, to bring ability actions into the steps.
        std::vector<RB::HeroActivation> heroes;
        for (const auto& ability : battle.PlayerAbilities())
            if (ability.CanActivate)
                heroes.push_back({ ability.Index, true });
        // Rows run 0 to 4 and start again, so turn 5 is back at row 0.
        const int row = turn % 5;
        // The path goes one column right and then one row down, or up from row 4. Turn 0 moves
        // (0,2) over (0,3) to (1,3); turn 4 moves (4,2) over (4,3) to (3,3). The enemy alternates
        // between 0 and 1.
        const RB::StepRequest move { turn % 2, { row, 2 }, { { row, 3 }, { row < 4 ? row + 1 : row - 1, 3 } }, heroes };
        // The fourth step comes from a timeout instead of a move, so both kinds are compared. Each
        // call gets a time of its own, 1'000'003 for that one.
        steps.push_back(turn == 3 ? battle.TimeOut(1'000'000 + turn) : battle.Play(move, 1'000'000 + turn));
    }
    // Four steps are the least that include the timeout at turn 3.
    ASSERT_GE(steps.size(), 4u);
    // Without such an action, the comparison of UsedAbility would only ever see false.
    const bool abilityActed = std::any_of(steps.begin(), steps.end(), [](const RB::StepResult& step) {
        return std::any_of(step.Actions.begin(), step.Actions.end(), [](const RB::Action& a) { return a.UsedAbility; });
    });
    EXPECT_TRUE(abilityActed) << "no ability action reached the wire";
    for (const auto& step : steps)
        ExpectSameStep(StepResponseMessage(OverTheWire(Realm::Hubs::PveMessages::Step(step))), step);

    // The seven values all differ, so two fields swapped between writer and reader cannot pass
    // unnoticed.
    const Realm::Hubs::InitTimes times { 99, 300, 30, 25, 98, 250'000, 12'000 };
    // Built after the turns, so it describes the battle as it stands now and has past steps to
    // carry.
    const InitPveMessage init(OverTheWire(Realm::Hubs::PveMessages::Init("0f8fad5b-d9cb-469f-a165-70867728950e", battle, times)));
    EXPECT_EQ(init.Id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(init.TimeMicroseconds, 99);
    ExpectSameBoard(init.Field, battle.Field());
    ASSERT_EQ(init.PlayerArmy.size(), 3u);
    EXPECT_EQ(init.PlayerArmy[1].Name, "name-undead");
    EXPECT_EQ(init.PlayerArmy[1].Race, "undead");
    EXPECT_EQ(init.PlayerArmy[1].Ability, "vengeance");
    EXPECT_EQ(init.PlayerArmy[1].Stats.Attack, 25);
    EXPECT_EQ(init.PlayerArmy[1].Stats.Health, 90);
    // Compared with the battle and not with the initial 90, because the turns played may have
    // changed it.
    EXPECT_EQ(init.PlayerArmy[1].CurrentHealth, battle.PlayerArmy()[1].CurrentHealth);
    EXPECT_DOUBLE_EQ(init.PlayerArmy[1].Multiplier, 1.5);
    EXPECT_EQ(init.EnemyArmy.size(), 2u);
    EXPECT_EQ(init.SessionDurationSeconds, 300);
    EXPECT_EQ(init.StepDurationSeconds, 30);
    EXPECT_EQ(init.ClientStepDurationSeconds, 25);
    ASSERT_EQ(init.Colors.size(), 5u);
    // Looks each colour up by the index it carries, so the order of the entries on the wire does
    // not matter.
    for (const auto& colour : init.Colors)
        EXPECT_EQ(colour.Color, battle.Colours().Entries()[colour.Index].Color);
    // Init was given the battle but not this vector, so the steps it carries come from the
    // battle's own record. The count is checked for all, the content for the last.
    ASSERT_EQ(init.StepsOnReconnection.size(), steps.size());
    ExpectSameStep(init.StepsOnReconnection.back(), steps.back());
    EXPECT_EQ(init.StepStartMicroseconds, 98);
    EXPECT_EQ(init.Timers.SessionRemainingMilliseconds, 250'000);
    EXPECT_EQ(init.Timers.StepRemainingMilliseconds, 12'000);
}

TEST(BattleMessages, TheRealmReadsTheClientsMoveAsItWasMade)
{
    // Row and column differ in each cell, so reading them the wrong way round would show. The hero
    // indices are out of order, 2 before 0, which also shows whether the order is kept.
    const PlayerStepRequest move(
        2, FieldIndex(4, 1), { FieldIndex(4, 2), FieldIndex(3, 2) }, { HeroStepRequest(2, true), HeroStepRequest(0, false) });
    const RB::StepRequest read = Realm::Hubs::PveMessages::ReadStepRequest(OverTheWire(MsgpackValue(move.ToMsgpack())));
    EXPECT_EQ(read.Enemy, 2);
    EXPECT_EQ(read.Item, (RB::Cell { 4, 1 }));
    EXPECT_EQ(read.Path, (std::vector<RB::Cell> { { 4, 2 }, { 3, 2 } }));
    ASSERT_EQ(read.Heroes.size(), 2u);
    EXPECT_EQ(read.Heroes[0].Index, 2);
    EXPECT_TRUE(read.Heroes[0].Activate);
    EXPECT_FALSE(read.Heroes[1].Activate);

    // A move without path and heroes must come through as empty lists.
    const PlayerStepRequest empty(0, FieldIndex(0, 0), {}, {});
    EXPECT_TRUE(Realm::Hubs::PveMessages::ReadStepRequest(OverTheWire(MsgpackValue(empty.ToMsgpack()))).Path.empty());
}
