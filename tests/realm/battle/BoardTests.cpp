// Matching, gravity, refill and cascades of the battle board.
#include "realm/battle/Cascade.h"
#include "realm/battle/MatchFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Realm::Battle;

namespace {

// Rows as text, one digit per colour, '.' for an empty cell.
Board Parse(const std::vector<std::string>& rows)
{
    Board board;
    // The text must hold at least Board::Rows rows of Board::Columns characters, because
    // rows[r][c] is not bounds-checked. A digit becomes its colour index, '3' - '0' = 3.
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            board.Set({ r, c }, rows[r][c] == '.' ? Board::Empty : rows[r][c] - '0');
    return board;
}

// Sorts the cells inside a group by row, then column, so that comparisons do not depend on the
// order in which Find walks a match. The order of the groups themselves is kept as Find returns
// it.
std::vector<std::vector<Cell>> Groups(const Board& board)
{
    std::vector<std::vector<Cell>> groups;
    for (auto match : MatchFinder::Find(board)) {
        std::sort(match.Indices.begin(), match.Indices.end(),
            [](Cell a, Cell b) { return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column; });
        groups.push_back(match.Indices);
    }
    return groups;
}

// The cells of an expected group may be listed in whatever order reads best, since they are sorted
// before the comparison; the groups must stand in the order Find reports them.
struct MatchCase {
    const char* Name;
    std::vector<std::string> Rows;
    std::vector<std::vector<Cell>> Expected;
};

} // namespace

TEST(MatchFinder, RemovesRunsOfThreeOrMoreAndGroupsTheirConnectedCells)
{
    // Runs that share a cell merge: in the L, the column [0,0] to [2,0] and the row [2,0] to [2,2]
    // meet in [2,0] and make one group of five cells. The two rows of 1s in the case of two apart
    // runs touch nowhere and stay separate.
    const std::vector<MatchCase> cases = {
        { "row of three", { "000123", "123412", "234123", "341234", "412341" }, { { { 0, 0 }, { 0, 1 }, { 0, 2 } } } },
        { "L shape is one group", { "012341", "023412", "000123", "341234", "412341" },
            { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 } } } },
        { "cross is one group", { "102341", "000412", "103123", "341234", "412341" },
            { { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 1, 0 }, { 1, 2 } } } },
        { "row of five whole", { "222223", "123412", "234123", "341234", "412341" },
            { { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } } } },
        { "gap is no run", { "001012", "123412", "234123", "341234", "412341" }, {} },
        { "run stops at an empty cell", { "00.000", "123412", "234123", "341234", "412341" }, { { { 0, 3 }, { 0, 4 }, { 0, 5 } } } },
        { "two apart runs of one colour are two groups", { "111234", "234123", "341234", "111234", "234123" },
            { { { 0, 0 }, { 0, 1 }, { 0, 2 } }, { { 3, 0 }, { 3, 1 }, { 3, 2 } } } },
        { "column of four", { "012344", "012341", "023412", "023413", "234123" }, { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } } } },
    };
    for (const auto& c : cases) {
        auto groups = Groups(Parse(c.Rows));
        auto expected = c.Expected;
        for (auto& g : expected)
            std::sort(g.begin(), g.end(), [](Cell a, Cell b) { return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column; });
        EXPECT_EQ(groups, expected) << c.Name;
        // HasMatch has to agree with Find on the same board, including the case without a run.
        EXPECT_EQ(MatchFinder::HasMatch(Parse(c.Rows)), !expected.empty()) << c.Name;
    }
}

TEST(Cascade, GravityMovesOnlyCrystalsWithAnEmptyCellBelowAndKeepsTheirOrder)
{
    SeededRandom random(7);
    for (int round = 0; round < 500; ++round) {
        Board board = Cascade::Generate(5, random);
        // Punches zero to seven holes. The same cell may be drawn twice, so a board can end up
        // with fewer.
        for (int holes = random.Below(8); holes > 0; --holes)
            board.Set({ random.Below(Board::Rows), random.Below(Board::Columns) }, Board::Empty);
        Board fallen = board;
        Cascade::ApplyGravity(fallen);
        for (int c = 0; c < Board::Columns; ++c) {
            std::vector<int> before, after;
            bool emptyBelow = false;
            // Walks a column from the bottom up. With 1 . 2 3 4 from the top, the 4, 3 and 2 are
            // supported and must stay, the 1 drops one row, and both lists read 4 3 2 1.
            for (int r = Board::Rows - 1; r >= 0; --r) {
                if (!emptyBelow && board.At(r, c) != Board::Empty) {
                    EXPECT_EQ(fallen.At(r, c), board.At(r, c)) << "a supported crystal moved";
                }
                // Updated after the check above, so that emptyBelow speaks of the cells below this
                // one and not of the cell itself.
                emptyBelow = emptyBelow || board.At(r, c) == Board::Empty;
                if (board.At(r, c) != Board::Empty)
                    before.push_back(board.At(r, c));
                if (fallen.At(r, c) != Board::Empty)
                    after.push_back(fallen.At(r, c));
            }
            // Equal lists mean that no crystal was lost, added or overtaken by another.
            EXPECT_EQ(after, before) << "column " << c;
            // What is left empty sits at the top of the column.
            for (int r = 0; r + 1 < Board::Rows; ++r)
                if (fallen.At(r + 1, c) == Board::Empty) {
                    EXPECT_EQ(fallen.At(r, c), Board::Empty);
                }
        }
    }
}

TEST(Cascade, EveryStageFollowsRemovalAndGravityAndTheLastNeverMatches)
{
    SeededRandom random(11);
    int cascades = 0;
    for (int round = 0; round < 2000; ++round) {
        Board board = Cascade::Generate(5, random);
        // Random swaps make matches, often several stages deep.
        for (int swaps = 0; swaps < 3; ++swaps) {
            // The column is drawn from one fewer than there are, so the right-hand neighbour of
            // the swap is on the board.
            const Cell a { random.Below(Board::Rows), random.Below(Board::Columns - 1) };
            board.Swap(a, { a.Row, a.Column + 1 });
        }
        const auto stages = Cascade::Resolve(board, 5, random);
        ASSERT_FALSE(stages.empty());
        EXPECT_FALSE(MatchFinder::HasMatch(stages.back().Field));
        Board previous = board;
        for (const auto& stage : stages) {
            // A stage without matches stands for a step that removed nothing, so its board must be
            // the one the cascade began with.
            if (stage.Matches.empty()) {
                EXPECT_EQ(stage.Field, board) << "a step without a match keeps the board";
                break;
            }
            // Replays the stage by hand from the board before it: clear the matched cells, check
            // that no run remains, let the rest fall, then compare with the recorded board.
            Board removed = previous;
            for (const auto& m : stage.Matches)
                for (Cell cell : m.Indices) {
                    EXPECT_EQ(previous.At(cell), m.Color);
                    removed.Set(cell, Board::Empty);
                }
            // Checked before gravity, because falling crystals may form new runs, which belong to
            // the next stage.
            EXPECT_EQ(Groups(removed), (std::vector<std::vector<Cell>> {})) << "a match was left behind";
            Cascade::ApplyGravity(removed);
            for (int r = 0; r < Board::Rows; ++r)
                for (int c = 0; c < Board::Columns; ++c) {
                    // Only surviving crystals have a known place. Cells still empty after the fall
                    // were refilled at random, so for them the range 0 to 4 is all that can be
                    // checked.
                    if (removed.At(r, c) != Board::Empty) {
                        EXPECT_EQ(stage.Field.At(r, c), removed.At(r, c)) << "the stage board is not the fallen board";
                    }
                    EXPECT_GE(stage.Field.At(r, c), 0);
                    EXPECT_LT(stage.Field.At(r, c), 5);
                }
            // The next stage removes its matches from this refilled board.
            previous = stage.Field;
        }
        cascades += stages.size() > 1;
    }
    // Without this the test could pass on single-stage boards alone and prove nothing about what
    // follows a refill.
    EXPECT_GT(cascades, 0) << "no multi-stage cascade was exercised";
}

TEST(Cascade, GeneratedBoardsHaveNoMatchAndUseEveryColourIndex)
{
    SeededRandom random(3);
    std::vector<int> seen(5);
    for (int round = 0; round < 200; ++round) {
        const Board board = Cascade::Generate(5, random);
        EXPECT_FALSE(MatchFinder::HasMatch(board));
        for (const auto& row : board.Items())
            for (int item : row)
                ++seen.at(item);
    }
    for (int count : seen)
        EXPECT_GT(count, 0);
}
