// MessagePayloads: well-formed battle hub payloads for tests to read as bytes or to spoil one element at a time.
#pragma once

#include "platform/net/signalr/MsgpackCodec.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;

// Builds step and init payloads as nested positional lists, in which a member is known by its
// place and not by a key. Smaller builders nest into larger ones: the board goes into stages, and
// stages, actions and heroes go into the two top-level functions. Those two return a bare List so
// that a test can replace or drop an element before FromWire encodes and decodes the result.
inline MsgpackValue Board(int base)
{
    List rows;
    for (int r = 0; r < 5; ++r) {
        List cells;
        for (int c = 0; c < 6; ++c)
            cells.emplace_back((base + r + c) % 5);
        // The cells are moved into a row; the finished rows then become the single element of an
        // outer list, because the board model has one member.
        rows.emplace_back(std::move(cells));
    }
    return List { MsgpackValue(std::move(rows)) };
}

inline MsgpackValue Stage(int base)
{
    // Colour 1 matched on three neighbouring cells: row 4, columns 1 to 3.
    List match { 1, List { List { 4, 1 }, List { 4, 2 }, List { 4, 3 } } };
    return List { Board(base), List { MsgpackValue(std::move(match)) } };
}

inline MsgpackValue Action(int index)
{
    // Only action 0 ends in true, so the last flag differs between the first action and later
    // ones.
    return List { true, index % 5, false, (index + 1) % 5, 1.5, -12, 88, index == 0 };
}

inline List StepElements(int stages = 1, int actions = 1)
{
    List changes;
    for (int s = 0; s < stages; ++s)
        changes.push_back(Stage(s));
    List acts;
    for (int a = 0; a < actions; ++a)
        acts.push_back(Action(a));
    return {
        3, // Turn
        std::int64_t { 1700000000000000 }, // TimeMicroseconds
        MsgpackValue(std::move(changes)), // Changes
        MsgpackValue(std::move(acts)), // Actions
        MsgpackValue(), // Result
        List { List { 0, 2, true, false } }, // PlayerAbilities
        List { List { 1, 0, false, true } }, // EnemyAbilities
        List { List { 0 } }, // AbilityActions
        false, // Timeout
    };
}

inline MsgpackValue Hero(int index)
{
    // The fourth element holds the four stats, health third (500); the tenth, 480, is the current
    // health.
    return List { index, "hero-" + std::to_string(index), "undead", List { 3, 120, 500, 7 }, "curse", List { index, 1, false, false }, 2,
        1.25, "rare", 480 };
}

inline List InitElements()
{
    List players, enemies;
    for (int i = 0; i < 5; ++i) {
        players.push_back(Hero(i));
        enemies.push_back(Hero(i));
    }
    return {
        "7c9e6679-7425-40de-944b-e07fc1f90ae7",
        std::int64_t { 1700000000000000 },
        Board(0),
        MsgpackValue(std::move(players)),
        MsgpackValue(std::move(enemies)),
        180,
        30,
        List { List { 0, "human" }, List { 1, "undead" }, List { 2, "animal" }, List { 3, "magical creatures" }, List { 4, "heart" } },
        25,
        List {},
        std::int64_t { 1700000000000000 },
        List { 170000, 25000 },
    };
}

// Through the wire format and back, as a hub argument arrives.
inline MsgpackValue FromWire(MsgpackValue const& value)
{
    return Platform::Net::MsgpackCodec::Decode(Platform::Net::MsgpackCodec::Encode(value));
}

} // namespace TestSupport
