// Battle: validation, the drag, the cascade and the armies' actions of each step.
#include "realm/battle/Battle.h"

#include "realm/battle/Ability.h"
#include "realm/battle/Cascade.h"
#include "realm/battle/Drag.h"
#include "realm/battle/InvalidStepError.h"
#include "realm/battle/StepActions.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Realm::Battle {
namespace {

// Plays a battle one step at a time over a board and two armies. Play checks the request and
// TimeOut has none; both then go through Resolve, which works on a copy of the board and at the
// end stores the board, result and step for the next call. The random source is shared by setup
// and every cascade, so the order of draws matters.
std::vector<AbilityState> AbilitiesOf(const std::vector<Fighter>& army, bool firesUnasked)
{
    std::vector<AbilityState> states;
    for (const auto& f : army) {
        const bool ready = f.Alive() && AbilityFromWord(f.Ability) != Ability::None && f.CooldownTurn == 0;
        // Player heroes never fire unasked, as the request names them; enemies are reported as
        // firing whenever they are ready.
        states.push_back({ f.Index, f.CooldownTurn, ready, firesUnasked && ready });
    }
    return states;
}

} // namespace

// _random must be declared before _colours and _board, since members are built in declaration
// order and both draw from it.
Battle::Battle(BattleSetup setup)
    : _random(setup.Seed)
    , _colours(ColourTable::Shuffled(_random))
    , _board(Cascade::Generate(ColourTable::Count, _random))
    , _player(std::move(setup.PlayerArmy))
    , _enemies(std::move(setup.EnemyArmy))
{
    auto prepare = [](std::vector<Fighter>& army) {
        for (std::size_t i = 0; i < army.size(); ++i) {
            // Index equals the position in the army; Validate and Resolve use it to look up
            // fighters.
            army[i].Index = static_cast<int>(i);
            army[i].CooldownTurn = AbilityCooldown(AbilityFromWord(army[i].Ability));
            // Lower health is kept, so a fighter can enter wounded, but not above its maximum.
            army[i].CurrentHealth = std::min(army[i].CurrentHealth, army[i].Stats.Health);
        }
    };
    prepare(_player);
    prepare(_enemies);
}

std::vector<AbilityState> Battle::PlayerAbilities() const
{
    return AbilitiesOf(_player, false);
}
std::vector<AbilityState> Battle::EnemyAbilities() const
{
    return AbilitiesOf(_enemies, true);
}

StepResult Battle::Play(const StepRequest& request, std::int64_t nowMicroseconds)
{
    // Throws before anything is changed, so a refused request leaves the battle as it was.
    Validate(request);
    return Resolve(&request, nowMicroseconds);
}

StepResult Battle::TimeOut(std::int64_t nowMicroseconds)
{
    if (Finished())
        throw InvalidStepError("the battle is over");
    // With no request there is no drag and no player ability, and the target is enemy 0.
    return Resolve(nullptr, nowMicroseconds);
}

void Battle::Forfeit()
{
    // A battle already decided keeps its result.
    if (!Finished())
        _result = "lose";
}

void Battle::Validate(const StepRequest& request) const
{
    if (Finished())
        throw InvalidStepError("the battle is over");
    if (request.Enemy < 0 || request.Enemy >= static_cast<int>(_enemies.size()))
        throw InvalidStepError("no enemy at position " + std::to_string(request.Enemy));
    std::set<int> seen;
    for (const auto& hero : request.Heroes) {
        if (hero.Index < 0 || hero.Index >= static_cast<int>(_player.size()))
            throw InvalidStepError("no hero at position " + std::to_string(hero.Index));
        if (!seen.insert(hero.Index).second)
            throw InvalidStepError("hero " + std::to_string(hero.Index) + " is listed twice");
        const Fighter& f = _player[hero.Index];
        if (hero.Activate && (!f.Alive() || f.CooldownTurn > 0 || AbilityFromWord(f.Ability) == Ability::None))
            throw InvalidStepError("the ability of hero " + std::to_string(hero.Index) + " is not ready");
    }
    // The drag is tried on a copy, so _board stays untouched.
    Board probe = _board;
    Drag::Apply(probe, request.Item, request.Path);
}

StepResult Battle::Resolve(const StepRequest* request, std::int64_t nowMicroseconds)
{
    std::vector<int> activated;
    if (request)
        for (const auto& hero : request->Heroes)
            if (hero.Activate)
                activated.push_back(hero.Index);
    // Abilities run by position, not in the request's order: 2, 0 becomes 0, 2.
    std::sort(activated.begin(), activated.end());

    Board board = _board;
    // Done before the drag, so the drag and the cascade already see the recoloured hearts.
    for (int index : activated)
        if (AbilityFromWord(_player[index].Ability) == Ability::Substitution) {
            const int race = _colours.IndexOf(RaceFromWord(_player[index].Race));
            // A race without a colour on this board has a negative index and changes nothing.
            if (race >= 0)
                board.Recolour(_colours.IndexOf(Race::Heal), race);
        }
    if (request)
        Drag::Apply(board, request->Item, request->Path);

    StepResult step;
    // Turns count from 1, as the step is stored only at the end.
    step.Turn = static_cast<int>(_steps.size()) + 1;
    step.TimeMicroseconds = nowMicroseconds;
    step.Timeout = request == nullptr;
    step.Changes = Cascade::Resolve(board, ColourTable::Count, _random);

    StepActions actions(_player, _enemies, _colours, step.Turn);
    step.Actions = actions.Run(step.Changes, request ? request->Enemy : 0, activated);
    step.AbilityActions = activated;
    step.Result = actions.Outcome();

    // The last change holds the settled field, so the cascade must return at least one entry.
    _board = step.Changes.back().Field;
    _result = step.Result;
    // Read after the actions have run, so the step reports the state the next one starts from.
    step.PlayerAbilities = PlayerAbilities();
    step.EnemyAbilities = EnemyAbilities();
    _steps.push_back(step);
    return step;
}

} // namespace Realm::Battle
