// HubFrameReader: varint prefixes, several messages per frame, one message across frames, refusals.
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/HubProtocolError.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using Platform::Net::HubFrameReader;
using Platform::Net::HubProtocolError;
using TestSupport::HexBytes;
using TestSupport::ToHex;

namespace {

// Calling Next until it returns nothing consumes the complete messages, so afterwards the reader
// holds at most an unfinished one. Payloads are turned into hex so that a failed comparison prints
// readable bytes.
std::vector<std::string> Drain(HubFrameReader& reader)
{
    std::vector<std::string> payloads;
    while (auto payload = reader.Next())
        payloads.push_back(ToHex({ payload->begin(), payload->end() }));
    return payloads;
}

} // namespace

TEST(HubFrameReader, WritesSevenBitsPerByteLowBitsFirst)
{
    // Sizes sit on both sides of the one-byte limit, 127 and 128. For 300 the low seven bits are
    // 0x2c, written as ac with the continuation bit set, and 300 >> 7 leaves 02.
    struct PrefixCase {
        std::size_t size;
        char const* bytes;
    } const cases[] = {
        { 0, "00" },
        { 127, "7f" },
        { 128, "80 01" },
        { 300, "ac 02" },
        { 16384, "80 80 01" },
        { 0x7fffffff, "ff ff ff ff 07" },
    };
    for (auto const& c : cases) {
        std::vector<std::uint8_t> out;
        HubFrameReader::WritePrefix(c.size, out);
        EXPECT_EQ(ToHex(out), ToHex(HexBytes(c.bytes))) << c.size;
    }
}

TEST(HubFrameReader, SplitsTwoMessagesArrivingInOneFrame)
{
    HubFrameReader reader;
    // Prefix 02 takes 91 06, then prefix 01 takes c0, which leaves nothing over.
    reader.Append(HexBytes("02 91 06 01 c0"));
    EXPECT_EQ(Drain(reader), (std::vector<std::string> { "91 06", "c0" }));
    EXPECT_FALSE(reader.HasPartial());
}

TEST(HubFrameReader, JoinsOneMessageSplitAcrossThreeFramesEvenInsideItsPrefix)
{
    std::vector<std::uint8_t> message;
    // 200 needs two prefix bytes, c8 01, so the whole message is 202 bytes long.
    HubFrameReader::WritePrefix(200, message);
    for (int i = 0; i < 200; ++i)
        message.push_back(static_cast<std::uint8_t>(i));
    // This holds only c8, whose high bit promises another prefix byte, so the length is still
    // unknown after the first frame.
    std::vector<std::uint8_t> const first(message.begin(), message.begin() + 1);
    // The rest of the prefix and 98 payload bytes; the remaining 102 come in the third frame.
    std::vector<std::uint8_t> const second(message.begin() + 1, message.begin() + 100);
    std::vector<std::uint8_t> const third(message.begin() + 100, message.end());

    HubFrameReader reader;
    reader.Append(first);
    EXPECT_FALSE(reader.Next());
    reader.Append(second);
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.HasPartial());
    reader.Append(third);
    auto payload = reader.Next();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->size(), 200u);
    EXPECT_EQ((*payload)[0], 0);
    EXPECT_EQ((*payload)[199], 199);
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.HasPartial());
}

TEST(HubFrameReader, KeepsTheTailOfAFrameForTheNextOne)
{
    HubFrameReader reader;
    // After c3, the prefix 03 has only one of its three bytes here.
    reader.Append(HexBytes("01 c3 03 93"));
    EXPECT_EQ(Drain(reader), (std::vector<std::string> { "c3" }));
    reader.Append(HexBytes("01 02"));
    EXPECT_EQ(Drain(reader), (std::vector<std::string> { "93 01 02" }));
}

TEST(HubFrameReader, RefusesAPrefixLongerThanFiveBytesOrALengthAboveTheLimit)
{
    HubFrameReader longPrefix;
    // The fifth byte still has its high bit set, so the prefix would run into a sixth.
    longPrefix.Append(HexBytes("ff ff ff ff ff 01"));
    EXPECT_THROW(longPrefix.Next(), HubProtocolError);

    HubFrameReader limited(100);
    // 0x65 is 101, one over the limit, and is refused from the prefix alone, before a payload byte
    // arrives.
    limited.Append(HexBytes("65"));
    EXPECT_THROW(limited.Next(), HubProtocolError);

    // Just at the limit is fine, and waits for its bytes.
    HubFrameReader atLimit(100);
    atLimit.Append(HexBytes("64 01"));
    EXPECT_FALSE(atLimit.Next());
}
