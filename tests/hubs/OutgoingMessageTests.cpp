// The move the client sends: its array form on the wire and its log text.
#include "hubs/pve/PlayerStepRequest.h"
#include "platform/net/signalr/MsgpackCodec.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using namespace Data::Models::PveHub;
using Platform::Net::MsgpackCodec;
using Platform::Net::MsgpackValue;
using TestSupport::HexBytes;
using TestSupport::ToHex;

// Checks the client's move in its two output forms, MessagePack bytes and log text. Both tests
// build a PlayerStepRequest from an enemy, a start cell, a path and abilities, once with a path
// and once without.
TEST(PlayerStepRequest, WritesEnemyStartPathAndAbilitiesAsOneArray)
{
    PlayerStepRequest const move(2, FieldIndex(4, 1), { FieldIndex(4, 2), FieldIndex(3, 2) }, { HeroStepRequest(0, true) });
    EXPECT_EQ(ToHex(MsgpackCodec::Encode(move.ToMsgpack())), ToHex(HexBytes("94 02 92 04 01 92 92 04 02 92 03 02 91 92 00 c3")));

    // Empty path and abilities are still written, each as 90, so the array keeps its four
    // elements.
    PlayerStepRequest const timedOut(1, FieldIndex(0, 0), {}, {});
    EXPECT_EQ(ToHex(MsgpackCodec::Encode(timedOut.ToMsgpack())), ToHex(HexBytes("94 01 92 00 00 90 90")));
}

TEST(PlayerStepRequest, TextDropsTheLastArrowAndEndsEachAbilityWithAComma)
{
    PlayerStepRequest const move(2, FieldIndex(4, 1), { FieldIndex(4, 2), FieldIndex(3, 2) }, { HeroStepRequest(0, true) });
    EXPECT_EQ(move.ToString(), "цель: 2; ход: [4,1] => [4,2] => [3,2]; активация: 0:True,");

    // With no path, no arrow follows the start cell, while both abilities keep their trailing
    // comma.
    PlayerStepRequest const noPath(3, FieldIndex(2, 5), {}, { HeroStepRequest(1, false), HeroStepRequest(4, true) });
    EXPECT_EQ(noPath.ToString(), "цель: 3; ход: [2,5]; активация: 1:False,4:True,");

    EXPECT_EQ(HeroStepRequest(0, true).ToString(), "0:True");
    EXPECT_EQ(FieldIndex(4, 1).ToString(), "[4,1]");
}
