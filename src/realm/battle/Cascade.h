// Cascade: removal, gravity and refill, repeated until the board is still.
#pragma once

#include "realm/battle/Board.h"
#include "realm/battle/Match.h"
#include "realm/battle/SeededRandom.h"

#include <vector>

namespace Realm::Battle {

class Cascade {
public:
    // A runaway cascade is astronomically unlikely; past this many passes the step fails rather
    // than loop.
    static constexpr int MaxStages = 100;

    // Every pass that removed something is a stage; a board without a match gives one stage with
    // the board unchanged and no matches. The last stage's board never matches.
    static std::vector<Stage> Resolve(Board board, int colours, SeededRandom& random);

    // In each column the crystals above an empty cell move down, keeping their order.
    static void ApplyGravity(Board& board);
    // Empty cells (all at the tops of the columns after gravity) get random colours, column by
    // column, bottom-most first.
    static void Refill(Board& board, int colours, SeededRandom& random);
    // A board without any run of three, to start a battle on.
    static Board Generate(int colours, SeededRandom& random);
};

} // namespace Realm::Battle
