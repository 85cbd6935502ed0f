// Cell: one board position, addressed as the wire addresses it (row first, row 0 at the top).
#pragma once

namespace Realm::Battle {

struct Cell {
    int Row = 0;
    int Column = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

} // namespace Realm::Battle
