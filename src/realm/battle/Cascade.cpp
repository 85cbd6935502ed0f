// Cascade: the resolution passes of a step.
#include "realm/battle/Cascade.h"

#include "realm/battle/MatchFinder.h"

#include <stdexcept>

namespace Realm::Battle {

// Takes the board by value, so the caller's copy stays as it was and the settled board is read
// from the last stage. The random source is shared, though, and moves on with each refilled cell.
std::vector<Stage> Cascade::Resolve(Board board, int colours, SeededRandom& random)
{
    std::vector<Stage> stages;
    for (;;) {
        std::vector<Match> matches = MatchFinder::Find(board);
        if (matches.empty())
            break;
        // Tested only once a further match is found, so a cascade that settles after exactly 100
        // passes still succeeds and the 101st throws.
        if (static_cast<int>(stages.size()) == MaxStages)
            throw std::runtime_error("cascade did not settle");
        // All groups are emptied before gravity runs, because their Indices name positions on the
        // board as it stood before anything fell.
        for (const auto& match : matches)
            for (const Cell cell : match.Indices)
                board.Set(cell, Board::Empty);
        ApplyGravity(board);
        Refill(board, colours, random);
        stages.push_back({ board, std::move(matches) });
    }
    if (stages.empty())
        stages.push_back({ board, {} });
    return stages;
}

void Cascade::ApplyGravity(Board& board)
{
    for (int column = 0; column < Board::Columns; ++column) {
        // The lowest slot not yet filled. A column 2, Empty, 4, Empty, 1 from the top keeps 1 in
        // row 4, moves 4 to row 3 and 2 to row 2.
        int write = Board::Rows - 1;
        for (int row = Board::Rows - 1; row >= 0; --row) {
            const int item = board.At(row, column);
            if (item == Board::Empty)
                continue;
            // Without this test a crystal already in its place would be overwritten with Empty.
            if (write != row) {
                board.Set({ write, column }, item);
                board.Set({ row, column }, Board::Empty);
            }
            --write;
        }
    }
}

void Cascade::Refill(Board& board, int colours, SeededRandom& random)
{
    // The scan order decides which cell gets which draw, so changing it changes the refills a seed
    // gives.
    for (int column = 0; column < Board::Columns; ++column)
        for (int row = Board::Rows - 1; row >= 0; --row)
            if (board.At(row, column) == Board::Empty)
                board.Set({ row, column }, random.Below(colours));
}

Board Cascade::Generate(int colours, SeededRandom& random)
{
    Board board;
    for (int row = 0; row < Board::Rows; ++row)
        for (int column = 0; column < Board::Columns; ++column) {
            // Only the two cells to the left and the two above can complete a run with this one.
            int colour;
            do
                colour = random.Below(colours);
            // The two tests can rule out at most two colours, so the loop needs at least three to
            // be sure of an end.
            while ((column >= 2 && board.At(row, column - 1) == colour && board.At(row, column - 2) == colour)
                || (row >= 2 && board.At(row - 1, column) == colour && board.At(row - 2, column) == colour));
            board.Set({ row, column }, colour);
        }
    return board;
}

} // namespace Realm::Battle
