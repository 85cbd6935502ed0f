// Match and Stage: one removed group of crystals, and one pass of a cascade.
#pragma once

#include "realm/battle/Board.h"
#include "realm/battle/Cell.h"

#include <vector>

namespace Realm::Battle {

// A connected group of same-coloured cells removed together (an L or a cross is one group).
struct Match {
    int Color = 0;
    std::vector<Cell> Indices;
};

// One pass: the groups removed, then the board after gravity and refill.
struct Stage {
    Board Field;
    std::vector<Match> Matches;
};

} // namespace Realm::Battle
