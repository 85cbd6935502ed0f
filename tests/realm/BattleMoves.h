// BattleMoves: reading a board from a battle payload and finding a move that matches, as a player would.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"
#include "realm/battle/Board.h"
#include "realm/battle/MatchFinder.h"

inline Realm::Battle::Board BoardOf(Platform::Net::MsgpackValue const& field)
{
    using Realm::Battle::Board;
    Board board;
    auto const& rows = field.AsList().at(0).AsList();
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            board.Set({ r, c }, static_cast<int>(rows.at(r).AsList().at(c).AsInt64()));
    return board;
}

// The "Step" argument of a one-cell drag that makes a match, or `fallback` when none does.
inline Platform::Net::MsgpackValue::List MatchingMove(
    Realm::Battle::Board const& board, Platform::Net::MsgpackValue::List fallback, int enemy = 0)
{
    using namespace Realm::Battle;
    using List = Platform::Net::MsgpackValue::List;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            for (Cell const to : { Cell { r, c + 1 }, Cell { r + 1, c } }) {
                if (!Board::Contains(to))
                    continue;
                Board tried = board;
                tried.Swap({ r, c }, to);
                if (MatchFinder::HasMatch(tried))
                    return List { Platform::Net::MsgpackValue(
                        List { enemy, List { r, c }, List { List { to.Row, to.Column } }, List {} }) };
            }
    return fallback;
}
