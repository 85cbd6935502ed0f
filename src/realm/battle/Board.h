// Board: the 6 × 5 grid of colour indices, Items[row][column], row 0 at the top.
#pragma once

#include "realm/battle/Cell.h"

#include <array>

namespace Realm::Battle {

// Crystals fall towards the last row. A cell holds a colour index of the session's colour table,
// or Empty between the removal of a match and the refill.
class Board {
public:
    static constexpr int Rows = 5;
    static constexpr int Columns = 6;
    static constexpr int Empty = -1;

    using Grid = std::array<std::array<int, Columns>, Rows>;

    Board();
    explicit Board(const Grid& items);

    static bool Contains(Cell cell);

    int At(Cell cell) const { return _items[cell.Row][cell.Column]; }
    int At(int row, int column) const { return _items[row][column]; }
    void Set(Cell cell, int colour) { _items[cell.Row][cell.Column] = colour; }
    void Swap(Cell a, Cell b);

    // Every cell of colour `from` becomes `to`; returns how many changed.
    int Recolour(int from, int to);

    const Grid& Items() const { return _items; }

    friend bool operator==(const Board&, const Board&) = default;

private:
    Grid _items;
};

} // namespace Realm::Battle
