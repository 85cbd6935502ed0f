// MatchFinder: run marking and grouping.
#include "realm/battle/MatchFinder.h"

#include <array>

namespace Realm::Battle {
namespace {

using Marks = std::array<std::array<bool, Board::Columns>, Board::Rows>;

// Marks every run of three or more equal crystals in the rows (horizontal) or in the columns.
void MarkRuns(const Board& board, Marks& marks, bool horizontal)
{
    // One loop serves both directions: a line is a row or a column, and cellOf turns a position on
    // it back into a board cell.
    const int lines = horizontal ? Board::Rows : Board::Columns;
    const int length = horizontal ? Board::Columns : Board::Rows;
    auto cellOf = [horizontal](int line, int i) { return horizontal ? Cell { line, i } : Cell { i, line }; };
    for (int line = 0; line < lines; ++line) {
        int start = 0;
        // Runs one position past the end so that a run touching the edge is closed by the same
        // code. The `i < length` test must stay ahead of the board read, which would otherwise
        // leave the grid.
        for (int i = 1; i <= length; ++i) {
            const int first = board.At(cellOf(line, start));
            if (i < length && first != Board::Empty && board.At(cellOf(line, i)) == first)
                continue;
            // In a row 2 2 2 4 4 1 the run of 2 closes at i = 3 with length 3 and is marked; the
            // run of 4 closes at i = 5 with length 2 and is not.
            if (first != Board::Empty && i - start >= 3)
                for (int k = start; k < i; ++k) {
                    const Cell c = cellOf(line, k);
                    marks[c.Row][c.Column] = true;
                }
            start = i;
        }
    }
}

Marks MarkAll(const Board& board)
{
    // The braces start all marks as false. Both passes read the unchanged board and just add
    // marks, so a crystal shared by a horizontal and a vertical run counts for both.
    Marks marks {};
    MarkRuns(board, marks, true);
    MarkRuns(board, marks, false);
    return marks;
}

} // namespace

std::vector<Match> MatchFinder::Find(const Board& board)
{
    Marks marks = MarkAll(board);
    std::vector<Match> matches;
    // Flood fill over marked cells of one colour; rows then columns keeps the order stable.
    for (int row = 0; row < Board::Rows; ++row)
        for (int column = 0; column < Board::Columns; ++column) {
            if (!marks[row][column])
                continue;
            Match match { board.At(row, column), {} };
            std::vector<Cell> pending { { row, column } };
            // A mark is cleared when its cell is queued, not when it is taken out, so a cell
            // reached from two neighbours enters the group once. A duplicate would raise the
            // crystal count that StepActions::Run adds up.
            marks[row][column] = false;
            while (!pending.empty()) {
                const Cell c = pending.back();
                pending.pop_back();
                match.Indices.push_back(c);
                const Cell around[]
                    = { { c.Row - 1, c.Column }, { c.Row + 1, c.Column }, { c.Row, c.Column - 1 }, { c.Row, c.Column + 1 } };
                // Contains comes first because neighbours of an edge cell can lie off the grid.
                // The colour test keeps touching runs of different colours apart, while two equal
                // runs side by side become one group of six.
                for (const Cell n : around)
                    if (Board::Contains(n) && marks[n.Row][n.Column] && board.At(n) == match.Color) {
                        marks[n.Row][n.Column] = false;
                        pending.push_back(n);
                    }
            }
            matches.push_back(std::move(match));
        }
    return matches;
}

bool MatchFinder::HasMatch(const Board& board)
{
    const Marks marks = MarkAll(board);
    for (const auto& row : marks)
        for (bool marked : row)
            if (marked)
                return true;
    return false;
}

} // namespace Realm::Battle
