// Drag: validation first, then the swaps.
#include "realm/battle/Drag.h"

#include "realm/battle/InvalidStepError.h"

#include <cstdlib>
#include <string>

namespace Realm::Battle {
namespace {

std::string Text(Cell c)
{
    return "[" + std::to_string(c.Row) + "," + std::to_string(c.Column) + "]";
}

} // namespace

void Drag::Apply(Board& board, Cell item, const std::vector<Cell>& path)
{
    // Checked even when the path is empty, so a bad start cell is refused in any case.
    if (!Board::Contains(item))
        throw InvalidStepError("start cell " + Text(item) + " is off the board");
    if (static_cast<int>(path.size()) > MaxPathLength)
        throw InvalidStepError("path of " + std::to_string(path.size()) + " cells is too long");
    // This first pass moves `current` alone and swaps nothing, so an illegal cell late in the path
    // throws before the board has changed.
    Cell current = item;
    for (const Cell next : path) {
        if (!Board::Contains(next))
            throw InvalidStepError("path cell " + Text(next) + " is off the board");
        // From [2,3], cell [2,4] gives 0 + 1 and passes, while the diagonal [3,4] gives 2 and
        // staying on [2,3] gives 0, so both are refused.
        if (std::abs(next.Row - current.Row) + std::abs(next.Column - current.Column) != 1)
            throw InvalidStepError("path cell " + Text(next) + " is not next to " + Text(current));
        current = next;
    }
    current = item;
    for (const Cell next : path) {
        board.Swap(current, next);
        current = next;
    }
}

} // namespace Realm::Battle
