// Board: grid access, swaps and recolouring.
#include "realm/battle/Board.h"

#include <utility>

namespace Realm::Battle {

// Fills the grid with Empty, since the array member alone would leave its ints unset.
Board::Board()
{
    for (auto& row : _items)
        row.fill(Empty);
}

Board::Board(const Grid& items)
    : _items(items)
{
}

bool Board::Contains(Cell cell)
{
    return cell.Row >= 0 && cell.Row < Rows && cell.Column >= 0 && cell.Column < Columns;
}

// Neither cell is checked against the grid here, so callers must do it first, as Drag::Apply does
// for its path.
void Board::Swap(Cell a, Cell b)
{
    std::swap(_items[a.Row][a.Column], _items[b.Row][b.Column]);
}

int Board::Recolour(int from, int to)
{
    int changed = 0;
    for (auto& row : _items)
        for (int& item : row)
            if (item == from) {
                item = to;
                ++changed;
            }
    return changed;
}

} // namespace Realm::Battle
