// The dragged path: the client's swap rule and the paths the realm refuses.
#include "realm/battle/Drag.h"
#include "realm/battle/InvalidStepError.h"

#include <gtest/gtest.h>

using namespace Realm::Battle;

namespace {

// Every cell a different number, so each swap is visible.
Board Numbered()
{
    Board board;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            board.Set({ r, c }, r * 10 + c);
    return board;
}

} // namespace

TEST(Drag, TheDraggedCrystalSwapsWithEveryCellItEntersInOrder)
{
    // From [4,1] through [4,2] to [3,2]: the crystal ends at [3,2], [4,2]'s crystal slid to [4,1]
    // and [3,2]'s to [4,2]. A loop back to the start turns the three cells it passed.
    Board board = Numbered();
    Drag::Apply(board, { 4, 1 }, { { 4, 2 }, { 3, 2 } });
    Board expected = Numbered();
    expected.Set({ 3, 2 }, 41);
    expected.Set({ 4, 1 }, 42);
    expected.Set({ 4, 2 }, 32);
    EXPECT_EQ(board, expected);

    Board back = Numbered();
    Drag::Apply(back, { 0, 0 }, { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } });
    Board loop = Numbered();
    loop.Set({ 0, 0 }, 0);
    loop.Set({ 0, 1 }, 11);
    loop.Set({ 1, 1 }, 10);
    loop.Set({ 1, 0 }, 1);
    EXPECT_EQ(back, loop);
}

TEST(Drag, AnEmptyPathLeavesTheBoardAlone)
{
    Board board = Numbered();
    Drag::Apply(board, { 0, 0 }, {});
    EXPECT_EQ(board, Numbered());
}

TEST(Drag, IllegalPathsAreRefusedWithoutTouchingTheBoard)
{
    struct Case {
        const char* Name;
        Cell Item;
        std::vector<Cell> Path;
    };
    std::vector<Cell> tooLong;
    for (int i = 0; i <= Drag::MaxPathLength; ++i)
        tooLong.push_back(i % 2 == 0 ? Cell { 0, 1 } : Cell { 0, 0 });
    const Case cases[] = {
        { "start off the board", { 5, 0 }, { { 4, 0 } } },
        { "negative start", { 0, -1 }, {} },
        { "diagonal step", { 0, 0 }, { { 1, 1 } } },
        { "jump of two columns", { 0, 0 }, { { 0, 2 } } },
        { "stays in place", { 2, 2 }, { { 2, 2 } } },
        { "second step not next to the first", { 0, 0 }, { { 0, 1 }, { 0, 3 } } },
        { "leaves the board", { 0, 5 }, { { 0, 6 } } },
        { "too long", { 0, 0 }, tooLong },
    };
    for (const auto& c : cases) {
        Board board = Numbered();
        EXPECT_THROW(Drag::Apply(board, c.Item, c.Path), InvalidStepError) << c.Name;
        EXPECT_EQ(board, Numbered()) << c.Name;
    }
}
