// Battle: one PVE battle's board, armies and history, advanced one step at a time.
#pragma once

#include "realm/battle/Board.h"
#include "realm/battle/ColourTable.h"
#include "realm/battle/Fighter.h"
#include "realm/battle/SeededRandom.h"
#include "realm/battle/Step.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Realm::Battle {

struct BattleSetup {
    std::uint64_t Seed = 0;
    std::vector<Fighter> PlayerArmy;
    std::vector<Fighter> EnemyArmy;
};

// Pure and deterministic: the same setup and the same moves give the same steps, boards and
// refills. Time comes in from the caller; nothing here reads a clock. Not thread-safe.
class Battle {
public:
    explicit Battle(BattleSetup setup);

    const Board& Field() const { return _board; }
    const ColourTable& Colours() const { return _colours; }
    const std::vector<Fighter>& PlayerArmy() const { return _player; }
    const std::vector<Fighter>& EnemyArmy() const { return _enemies; }
    const std::vector<StepResult>& Steps() const { return _steps; }
    std::vector<AbilityState> PlayerAbilities() const;
    std::vector<AbilityState> EnemyAbilities() const;

    bool Finished() const { return _result.has_value(); }
    const std::optional<std::string>& Result() const { return _result; }
    bool Won() const { return _result == "win"; }

    // A player's move. Throws InvalidStepError, changing nothing, when the move is not legal or
    // the battle is over.
    StepResult Play(const StepRequest& request, std::int64_t nowMicroseconds);
    // The step closed without a move: no drag, no abilities of the player; the enemies act.
    StepResult TimeOut(std::int64_t nowMicroseconds);
    // Ends the battle as lost without a step (its time ran out, or the player broke the rules).
    void Forfeit();

    // The random source continues after the battle for what depends on it (rewards).
    SeededRandom& Random() { return _random; }

private:
    StepResult Resolve(const StepRequest* request, std::int64_t nowMicroseconds);
    void Validate(const StepRequest& request) const;

    SeededRandom _random;
    ColourTable _colours;
    Board _board;
    std::vector<Fighter> _player;
    std::vector<Fighter> _enemies;
    std::vector<StepResult> _steps;
    std::optional<std::string> _result;
};

} // namespace Realm::Battle
