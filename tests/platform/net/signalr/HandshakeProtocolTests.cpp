// HandshakeProtocol: the exact handshake texts and their parsing, split or followed by messages.
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubProtocolError.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using Platform::Net::HandshakeProtocol;
using Platform::Net::HubProtocolError;
using TestSupport::HexBytes;

namespace {

// A plain literal argument ends at its first NUL; a longer text with one inside would need a
// string built with a length.
std::vector<std::uint8_t> Bytes(std::string const& text)
{
    return { text.begin(), text.end() };
}

} // namespace

TEST(HandshakeProtocol, WritesTheRequestAndBothResponsesExactly)
{
    EXPECT_EQ(HandshakeProtocol::WriteRequest(), std::string("{\"protocol\":\"messagepack\",\"version\":1}\x1e"));
    EXPECT_EQ(HandshakeProtocol::WriteResponse(), std::string("{}\x1e"));
    EXPECT_EQ(HandshakeProtocol::WriteResponse("Requested protocol 'json' is not available."),
        std::string("{\"error\":\"Requested protocol 'json' is not available.\"}\x1e"));
}

TEST(HandshakeProtocol, ReadsASuccessFollowedByTheFirstMessage)
{
    auto bytes = Bytes("{}\x1e");
    auto const ping = HexBytes("02 91 06");
    bytes.insert(bytes.end(), ping.begin(), ping.end());
    std::size_t consumed = 0;
    auto const response = HandshakeProtocol::TryParseResponse(bytes, consumed);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error);
    // The two braces and the separator make three bytes. The ping's three bytes behind them stay
    // unconsumed, so the caller must pass them on to the message reader.
    EXPECT_EQ(consumed, 3u);
}

TEST(HandshakeProtocol, ReadsARefusalAndWaitsForTheSeparator)
{
    std::size_t consumed = 0;
    // The JSON breaks off in mid-string, yet nothing is thrown: without the 0x1e separator the
    // text counts as unfinished and the result is empty.
    EXPECT_FALSE(HandshakeProtocol::TryParseResponse(Bytes("{\"error\":\"no"), consumed));
    auto const response = HandshakeProtocol::TryParseResponse(Bytes("{\"error\":\"no\"}\x1e"), consumed);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error, "no");
}

TEST(HandshakeProtocol, ReadsTheRequestOnTheServerSide)
{
    std::size_t consumed = 0;
    auto const request = HandshakeProtocol::TryParseRequest(Bytes(HandshakeProtocol::WriteRequest()), consumed);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->protocol, "messagepack");
    EXPECT_EQ(request->version, 1);
    // The separator is there, so this text is complete, and the missing version is an error, not a
    // reason to wait.
    EXPECT_THROW(HandshakeProtocol::TryParseRequest(Bytes("{\"protocol\":\"messagepack\"}\x1e"), consumed), HubProtocolError);
}

TEST(HandshakeProtocol, RefusesMalformedOrEndlessHandshakes)
{
    std::size_t consumed = 0;
    EXPECT_THROW(HandshakeProtocol::TryParseResponse(Bytes("not json\x1e"), consumed), HubProtocolError);
    // Valid JSON is not enough: an array at the top level is refused too.
    EXPECT_THROW(HandshakeProtocol::TryParseResponse(Bytes("[]\x1e"), consumed), HubProtocolError);
    // No separator comes here. One byte past MaxSize must throw, as an empty result would ask for
    // more bytes without end.
    EXPECT_THROW(HandshakeProtocol::TryParseResponse(Bytes(std::string(HandshakeProtocol::MaxSize + 1, ' ')), consumed), HubProtocolError);
}
