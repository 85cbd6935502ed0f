// MessagePackHubProtocol: every message type against its exact bytes, and refusals of bad layouts.
#include "platform/net/signalr/HubProtocolError.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using namespace Platform::Net;
using TestSupport::HexBytes;
using TestSupport::ToHex;

namespace {

// The payload is in the HexBytes notation, where quoted text stands for its own bytes, and leaves
// out the length prefix that frames a message.
struct MessageCase {
    char const* name;
    HubMessage message;
    char const* payload;
};

} // namespace

TEST(MessagePackHubProtocol, WritesAndReadsEveryMessageByteForByte)
{
    // In the first case 95 opens an array of five: type 1, an empty header map, a nil id, the
    // four-byte text Step, and an argument array whose single element is the list [1], hence 91 91
    // 01. Stream ids add a sixth element only when there are some. In a completion the byte after
    // the id tells the outcome: 01 an error, 02 no result, 03 a result. A result that is nil is
    // therefore 03 c0, distinct from a void completion, which ends at 02 and has four elements.
    MessageCase const cases[] = {
        { "invocation without id", InvocationMessage { {}, std::nullopt, "Step", { MsgpackValue::List { 1 } }, {} },
            "95 01 80 c0 a4 'Step' 91 91 01" },
        { "invocation with id and no arguments", InvocationMessage { {}, "1", "SubscribeToUserAccounts", {}, {} },
            "95 01 80 a1 '1' b7 'SubscribeToUserAccounts' 90" },
        { "invocation with headers and stream ids", InvocationMessage { { { "k", "v" } }, "7", "Up", {}, { "s" } },
            "96 01 81 a1 'k' a1 'v' a1 '7' a2 'Up' 90 91 a1 's'" },
        { "stream item", StreamItemMessage { {}, "1", MsgpackValue(5) }, "94 02 80 a1 '1' 05" },
        { "completion with result", CompletionMessage { {}, "1", std::nullopt, MsgpackValue(42) }, "95 03 80 a1 '1' 03 2a" },
        { "completion with nil result", CompletionMessage { {}, "1", std::nullopt, MsgpackValue() }, "95 03 80 a1 '1' 03 c0" },
        { "completion with error", CompletionMessage { {}, "2", "boom", std::nullopt }, "95 03 80 a1 '2' 01 a4 'boom'" },
        { "void completion", CompletionMessage { {}, "3", std::nullopt, std::nullopt }, "94 03 80 a1 '3' 02" },
        { "stream invocation", StreamInvocationMessage { {}, "4", "Count", { MsgpackValue(3) }, {} }, "95 04 80 a1 '4' a5 'Count' 91 03" },
        { "cancel invocation", CancelInvocationMessage { {}, "4" }, "93 05 80 a1 '4'" },
        { "ping", PingMessage {}, "91 06" },
        { "close", CloseMessage { std::nullopt, false }, "93 07 c0 c2" },
        { "close with error allowing reconnect", CloseMessage { "Server is restarting", true }, "93 07 b4 'Server is restarting' c3" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const payload = HexBytes(c.payload);
        EXPECT_EQ(ToHex(MessagePackHubProtocol::WritePayload(c.message)), ToHex(payload));
        // Parse takes the payload without its length prefix, since splitting frames is the job of
        // HubFrameReader.
        EXPECT_EQ(MessagePackHubProtocol::Parse(payload), c.message);

        // A single byte can serve as the prefix only while a payload is shorter than 128 bytes, as
        // these are. A longer case would need HubFrameReader::WritePrefix here.
        std::vector<std::uint8_t> framed { static_cast<std::uint8_t>(payload.size()) };
        framed.insert(framed.end(), payload.begin(), payload.end());
        EXPECT_EQ(ToHex(MessagePackHubProtocol::Write(c.message)), ToHex(framed));
    }
}

TEST(MessagePackHubProtocol, ReadsWhatOlderAndNewerPeersSend)
{
    // A close without the reconnect flag, an invocation with trailing fields, messages of newer types.
    EXPECT_EQ(MessagePackHubProtocol::Parse(HexBytes("92 07 a3 'bad'")), HubMessage(CloseMessage { "bad", false }));
    // The array has seven elements: the five basic ones, an empty list of stream ids and a c3
    // beyond the known layout. The result equals a plain invocation, so the extra field leaves no
    // mark.
    EXPECT_EQ(MessagePackHubProtocol::Parse(HexBytes("97 01 80 c0 a1 'M' 90 90 c3")),
        HubMessage(InvocationMessage { {}, std::nullopt, "M", {}, {} }));
    // An unfamiliar type gives an UnknownMessage carrying its number instead of an exception, and
    // its further fields are ignored. Below, 0x63 is type 99.
    EXPECT_EQ(MessagePackHubProtocol::Parse(HexBytes("92 08 01")), HubMessage(UnknownMessage { 8 }));
    EXPECT_EQ(MessagePackHubProtocol::Parse(HexBytes("91 63")), HubMessage(UnknownMessage { 99 }));
}

TEST(MessagePackHubProtocol, RefusesPayloadsThatBreakTheirLayout)
{
    // Apart from the last entry these are well-formed MessagePack, so the refusal has to come from
    // checking the message layout. The last one announces two elements and holds one; that
    // decoding failure must surface as the same HubProtocolError.
    char const* const bad[] = {
        "a3 'abc'", // not an array
        "90", // no type
        "92 a1 '1' 80", // type as text
        "93 01 80 c0", // invocation without target
        "95 01 80 c0 a1 'M' 80", // arguments not an array
        "95 01 90 c0 a1 'M' 90", // headers not a map
        "95 01 81 a1 'k' 01 c0 a1 'M' 90", // header value not a text
        "95 01 80 01 a1 'M' 90", // invocation id neither text nor nil
        "95 03 80 a1 '1' 04 c0", // unknown result kind
        "94 03 80 a1 '1' 01", // error completion without its text
        "93 03 80 c0", // completion without an id
        "93 07 c0 01", // reconnect flag not a boolean
        "92 01", // truncated
    };
    for (auto const* payload : bad) {
        SCOPED_TRACE(payload);
        EXPECT_THROW(MessagePackHubProtocol::Parse(HexBytes(payload)), HubProtocolError);
    }
}

TEST(MessagePackHubProtocol, RendersMessagesAsOneLineOfJsonForTheLog)
{
    // The list is a single argument, which is why the expected text has double brackets. The quote
    // inside the text checks escaping. The empty headers, missing id and empty stream ids leave no
    // keys in the output.
    HubMessage const invocation = InvocationMessage { {}, std::nullopt, "Init", { MsgpackValue::List { "a\"b", nullptr, 1.5, true } }, {} };
    EXPECT_EQ(MessagePackHubProtocol::Render(invocation), R"({"type":1,"target":"Init","arguments":[["a\"b",null,1.5,true]]})");
    // A completion with an error shows its id and error but no result key.
    EXPECT_EQ(MessagePackHubProtocol::Render(CompletionMessage { {}, "1", "boom", std::nullopt }),
        R"({"type":3,"invocationId":"1","error":"boom"})");
    EXPECT_EQ(MessagePackHubProtocol::Render(CloseMessage { "bye", true }), R"({"type":7,"error":"bye","allowReconnect":true})");
    EXPECT_EQ(MessagePackHubProtocol::Render(PingMessage {}), R"({"type":6})");
}
