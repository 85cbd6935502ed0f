// MatchFinder: which crystals a board removes, by the client's rule.
#pragma once

#include "realm/battle/Board.h"
#include "realm/battle/Match.h"

#include <vector>

namespace Realm::Battle {

// Every cell in a horizontal or vertical run of three or more equal crystals is removed; the
// removed cells are then grouped by orthogonal connection within one colour.
class MatchFinder {
public:
    static std::vector<Match> Find(const Board& board);
    static bool HasMatch(const Board& board);
};

} // namespace Realm::Battle
