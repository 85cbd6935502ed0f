// PveMessages: Init, Step and AbortConnection layouts, and the Step request reader.
#include "realm/hubs/PveMessages.h"

#include "realm/hubs/MsgpackArray.h"

#include <limits>
#include <stdexcept>

namespace Realm::Hubs {

using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;
using namespace Realm::Battle;

namespace {

// Turns battle state into the nested arrays the client reads by position, and a client's move back
// into a StepRequest. Init encodes the battle's past steps with Step, so history and live events
// share one layout. Slots carry no names, so adding, dropping or reordering one changes what the
// slots after it mean to the client.
MsgpackValue FieldValue(const Board& board)
{
    List rows;
    for (const auto& row : board.Items())
        rows.emplace_back(List(row.begin(), row.end()));
    // The rows are wrapped in one more array: a board of 1 2 over 3 4 goes out as [[[1, 2], [3,
    // 4]]].
    return Array(MsgpackValue(std::move(rows)));
}

MsgpackValue AbilityValue(const AbilityState& a)
{
    return Array(a.Index, a.CooldownTurn, a.CanActivate, a.WillBeActivated);
}

MsgpackValue AbilitiesValue(const std::vector<AbilityState>& states)
{
    List list;
    for (const auto& a : states)
        list.push_back(AbilityValue(a));
    return list;
}

MsgpackValue ArmyValue(const std::vector<Fighter>& army, const std::vector<AbilityState>& abilities)
{
    List list;
    // Fighter i is paired with abilities[i], so abilities needs at least as many entries as army,
    // in the same order. Counting from 0, the ability state sits in slot 5 and the current health
    // in slot 9.
    for (std::size_t i = 0; i < army.size(); ++i) {
        const Fighter& f = army[i];
        list.emplace_back(Array(f.Index, f.Name, f.Race, Array(f.Stats.Level, f.Stats.Attack, f.Stats.Health, f.Stats.Recovery), f.Ability,
            AbilityValue(abilities[i]), f.EvoLevel, f.Multiplier, f.Rarity, f.CurrentHealth));
    }
    return list;
}

int Int(const MsgpackValue& value)
{
    const std::int64_t v = value.AsInt64();
    // Checked before the cast, so 2147483648 is refused instead of turning into another number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::invalid_argument("integer out of range");
    return static_cast<int>(v);
}

Cell CellOf(const MsgpackValue& value)
{
    const List& pair = value.AsList();
    if (pair.size() < 2)
        throw std::invalid_argument("a cell needs a row and a column");
    return { Int(pair[0]), Int(pair[1]) };
}

} // namespace

MsgpackValue PveMessages::Init(const std::string& sessionId, const Battle::Battle& battle, const InitTimes& times)
{
    List colours;
    for (const auto& entry : battle.Colours().Entries())
        colours.emplace_back(Array(entry.Index, entry.Color));
    List steps;
    for (const auto& step : battle.Steps())
        steps.push_back(Step(step));
    // Units differ by slot: points in time are microseconds, durations are seconds, and the two
    // remaining times in the last array are milliseconds.
    return Array(sessionId, times.NowMicroseconds, FieldValue(battle.Field()), ArmyValue(battle.PlayerArmy(), battle.PlayerAbilities()),
        ArmyValue(battle.EnemyArmy(), battle.EnemyAbilities()), times.SessionDurationSeconds, times.StepDurationSeconds, std::move(colours),
        times.ClientStepDurationSeconds, std::move(steps), times.StepStartMicroseconds,
        Array(times.SessionRemainingMilliseconds, times.StepRemainingMilliseconds));
}

MsgpackValue PveMessages::Step(const StepResult& step)
{
    List changes;
    for (const auto& stage : step.Changes) {
        List matches;
        for (const auto& match : stage.Matches) {
            List cells;
            for (const Cell c : match.Indices)
                cells.emplace_back(Array(c.Row, c.Column));
            matches.emplace_back(Array(match.Color, std::move(cells)));
        }
        changes.emplace_back(Array(FieldValue(stage.Field), std::move(matches)));
    }
    List actions;
    for (const auto& a : step.Actions)
        actions.emplace_back(Array(a.IsPlayer, a.Index, a.IsPlayerTarget, a.Target, a.Multiplier, a.Change, a.Health, a.UsedAbility));
    List abilityActions;
    for (int index : step.AbilityActions)
        abilityActions.emplace_back(Array(index));
    // An undecided battle still fills the result slot, with a default value, so the slots after it
    // keep their places.
    return Array(step.Turn, step.TimeMicroseconds, std::move(changes), std::move(actions),
        step.Result ? MsgpackValue(*step.Result) : MsgpackValue(), AbilitiesValue(step.PlayerAbilities),
        AbilitiesValue(step.EnemyAbilities), std::move(abilityActions), step.Timeout);
}

MsgpackValue PveMessages::Abort(const std::string& reason)
{
    return Array(reason);
}

StepRequest PveMessages::ReadStepRequest(const MsgpackValue& value)
{
    try {
        const List& fields = value.AsList();
        // Extra parts are ignored, and the path and hero lists may be empty. [2, [0, 1], [[0, 1],
        // [0, 2]], [[3, true]]] gives enemy 2, item (0, 1), a path of two cells and hero 3 with
        // its flag set.
        if (fields.size() < 4)
            throw std::invalid_argument("a step has four parts");
        StepRequest request;
        request.Enemy = Int(fields[0]);
        request.Item = CellOf(fields[1]);
        for (const auto& cell : fields[2].AsList())
            request.Path.push_back(CellOf(cell));
        for (const auto& hero : fields[3].AsList()) {
            const List& pair = hero.AsList();
            if (pair.size() < 2)
                throw std::invalid_argument("a hero request needs an index and a flag");
            request.Heroes.push_back({ Int(pair[0]), pair[1].AsBoolean() });
        }
        return request;
    } catch (const Platform::Net::MsgpackTypeError& e) {
        // Wrong MessagePack types leave as the same exception as wrong shapes, the one
        // PveHub::Step turns into an invalid step.
        throw std::invalid_argument(e.what());
    }
}

} // namespace Realm::Hubs
