// Drag: checks and applies a dragged path the way the client records it.
#pragma once

#include "realm/battle/Board.h"
#include "realm/battle/Cell.h"

#include <vector>

namespace Realm::Battle {

class Drag {
public:
    // A drag lasts five seconds on the client; no honest hand enters more cells than this.
    static constexpr int MaxPathLength = 60;

    // The crystal at `item` swaps with every cell of `path` in turn; each cell must be an
    // orthogonal neighbour of the crystal's current cell. An empty path changes nothing.
    // Throws InvalidStepError and leaves `board` untouched when the drag is not legal.
    static void Apply(Board& board, Cell item, const std::vector<Cell>& path);
};

} // namespace Realm::Battle
