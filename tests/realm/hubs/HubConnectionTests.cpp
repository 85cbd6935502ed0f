// The server side of a hub connection without sockets: handshake, dispatch, malformed input, keep-alive.
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "realm/hubs/HubConnection.h"
#include "realm/hubs/HubError.h"
#include "realm/hubs/IHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Realm::Hubs;
using namespace Platform::Net;

namespace {

// Runs the server end of a hub connection entirely in memory. Tests push bytes in through Receive,
// a fake transport keeps the frames sent back, and a fake hub counts connects and disconnects and
// notes calls. The fixture ties these to a manual clock, so pings and time-outs come about when a
// test advances the clock and then calls Tick. Hub messages are decoded from the second frame on,
// because the first one is the handshake answer.
struct RecordingTransport : IHubTransport {
    std::vector<std::vector<std::uint8_t>> Frames;
    bool Closed = false;
    void Send(std::vector<std::uint8_t> frame) override { Frames.push_back(std::move(frame)); }
    void Close() override { Closed = true; }

    // Every hub message sent after the handshake answer.
    std::vector<HubMessage> Messages() const
    {
        std::vector<HubMessage> out;
        HubFrameReader reader;
        // Starts at 1 to skip the handshake answer, which is text and would not parse as a hub
        // message. With no frames or just one, the loop does not run and the result is empty.
        for (std::size_t i = 1; i < Frames.size(); ++i)
            reader.Append(Frames[i]);
        while (auto payload = reader.Next())
            out.push_back(MessagePackHubProtocol::Parse(*payload));
        return out;
    }
    std::string HandshakeAnswer() const { return Frames.empty() ? "" : std::string(Frames[0].begin(), Frames[0].end()); }
};

struct RecordingHub : IHub {
    int Connected = 0, Disconnected = 0;
    std::vector<std::string> Calls;
    void OnConnected(const std::shared_ptr<HubConnection>&) override { ++Connected; }
    std::optional<MsgpackValue> Invoke(
        const std::shared_ptr<HubConnection>&, const std::string& method, const MsgpackValue::List& arguments) override
    {
        // Noted before the throws below, so refused and crashing calls are recorded too. An Echo
        // with one argument becomes "Echo/1".
        Calls.push_back(method + "/" + std::to_string(arguments.size()));
        if (method == "Refuse")
            throw HubError("refused");
        // Unlike the HubError above, whose text the client is meant to see, this text must stay on
        // the server.
        if (method == "Crash")
            throw std::runtime_error("secret detail");
        if (method == "Echo")
            return arguments.at(0);
        // No value means the method ran but has no result to send.
        return std::nullopt;
    }
    void OnDisconnected(const std::shared_ptr<HubConnection>&) override { ++Disconnected; }
};

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return { text.begin(), text.end() };
}

struct ServerHubConnection : ::testing::Test {
    Realm::ManualClock Clock;
    std::shared_ptr<RecordingTransport> Transport = std::make_shared<RecordingTransport>();
    RecordingHub Hub;
    // Members are built in declaration order, so the transport, hub and clock must stay above the
    // connection that is made from them.
    std::shared_ptr<HubConnection> Connection = std::make_shared<HubConnection>(Transport, Hub, Clock, HubConnectionOptions {}, "player-1");

    void Open() { Connection->Receive(Bytes(HandshakeProtocol::WriteRequest())); }
    // Without an id the caller asks for no completion.
    void Call(std::optional<std::string> id, std::string method, MsgpackValue::List args = {})
    {
        Connection->Receive(MessagePackHubProtocol::Write(InvocationMessage { {}, id, method, args, {} }));
    }
};

} // namespace

TEST_F(ServerHubConnection, AnswersTheHandshakeAndReadsMessagesThatArriveWithIt)
{
    auto bytes = Bytes(HandshakeProtocol::WriteRequest());
    auto call = MessagePackHubProtocol::Write(InvocationMessage { {}, "1", "Ping", {}, {} });
    bytes.insert(bytes.end(), call.begin(), call.end());
    // The first five bytes are a piece of the handshake. The second Receive brings the rest with a
    // whole invocation behind it, so bytes left over after the handshake must be read as messages.
    Connection->Receive(std::span(bytes).first(5));
    EXPECT_TRUE(Transport->Frames.empty()) << "answered half a handshake";
    Connection->Receive(std::span(bytes).subspan(5));
    EXPECT_EQ(Transport->HandshakeAnswer(), HandshakeProtocol::WriteResponse());
    EXPECT_EQ(Hub.Connected, 1);
    EXPECT_EQ(Hub.Calls, std::vector<std::string> { "Ping/0" });
    EXPECT_TRUE(Connection->IsOpen());
}

TEST_F(ServerHubConnection, RefusesAnotherProtocolWithoutTellingTheHub)
{
    Connection->Receive(Bytes(HandshakeProtocol::WriteRequest("json", 1)));
    EXPECT_NE(Transport->HandshakeAnswer().find("\"error\""), std::string::npos);
    EXPECT_TRUE(Transport->Closed);
    EXPECT_EQ(Hub.Connected, 0);
    // The hub never heard of this connection, so the end of the transport must not reach it as a
    // disconnect either.
    Connection->TransportClosed();
    EXPECT_EQ(Hub.Disconnected, 0);
}

TEST_F(ServerHubConnection, CompletesInvocationsWithResultsAndErrorsAndOnlyWhenAnIdWasGiven)
{
    Open();
    Call("1", "Echo", { MsgpackValue("hi") });
    Call("2", "Refuse");
    Call("3", "Crash");
    Call(std::nullopt, "Fire");
    const auto messages = Transport->Messages();
    // Four calls give three completions, in call order, since "Fire" carried no id. The check at
    // the end shows that it ran all the same.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(std::get<CompletionMessage>(messages[0]), (CompletionMessage { {}, "1", std::nullopt, MsgpackValue("hi") }));
    EXPECT_EQ(std::get<CompletionMessage>(messages[1]).error, "refused");
    // A missing error becomes an empty string, which the check for a non-empty text below then
    // reports as a failure.
    const auto crash = std::get<CompletionMessage>(messages[2]).error.value_or("");
    EXPECT_EQ(crash.find("secret"), std::string::npos) << "an internal failure leaked to the client";
    EXPECT_FALSE(crash.empty());
    EXPECT_EQ(Hub.Calls.back(), "Fire/0");
}

TEST_F(ServerHubConnection, AMalformedFrameClosesTheConnectionWithAnError)
{
    // The leading bytes are the length prefix, seven bits to a byte with the high bit meaning that
    // more follow. In the second frame 0x92 announces two elements and 0xa1 a one-character text,
    // but the bytes end there.
    const std::vector<std::vector<std::uint8_t>> bad = {
        { 0x03, 0xc1, 0xc1, 0xc1 }, // a reserved MessagePack byte
        { 0x02, 0x92, 0xa1 }, // truncated inside the message
        { 0xff, 0xff, 0xff, 0xff, 0xff, 0x01 }, // a length prefix longer than five bytes
        { 0x02, 0x91, 0x01 }, // an invocation without its fields
    };
    // Each frame ends its connection, so each gets its own transport, hub and connection.
    for (const auto& frame : bad) {
        auto transport = std::make_shared<RecordingTransport>();
        RecordingHub hub;
        auto connection = std::make_shared<HubConnection>(transport, hub, Clock, HubConnectionOptions {}, "p");
        connection->Receive(Bytes(HandshakeProtocol::WriteRequest()));
        connection->Receive(frame);
        const auto messages = transport->Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(std::get<CloseMessage>(messages[0]).error.has_value());
        EXPECT_TRUE(transport->Closed);
        EXPECT_EQ(hub.Disconnected, 1);
        // A valid call after the close must be ignored, not run.
        connection->Receive(MessagePackHubProtocol::Write(InvocationMessage { {}, "9", "Late", {}, {} }));
        EXPECT_TRUE(hub.Calls.empty());
    }
}

TEST_F(ServerHubConnection, PingsWhenQuietAndDropsASilentClient)
{
    // Sent before the handshake, this push is dropped, not queued: nothing follows the handshake
    // answer once the connection opens.
    Connection->Send("Early", {});
    Open();
    EXPECT_TRUE(Transport->Messages().empty()) << "a push before the handshake went out";
    Clock.Advance(4900);
    Connection->Tick();
    EXPECT_TRUE(Transport->Messages().empty());
    // 4900 ms plus 200 ms makes 5.1 seconds of quiet, enough for a ping where 4.9 was not.
    Clock.Advance(200);
    Connection->Tick();
    ASSERT_EQ(Transport->Messages().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<PingMessage>(Transport->Messages()[0]));

    Connection->Receive(MessagePackHubProtocol::Write(PingMessage {}));
    // This is 34.1 seconds after the handshake but 29 after the client's ping, so the limit must
    // count from the last message received. Another 1.5 seconds makes 30.5 and drops the client.
    Clock.AdvanceSeconds(29);
    Connection->Tick();
    EXPECT_TRUE(Connection->IsOpen()) << "the client's ping should have kept it alive";
    Clock.Advance(1500);
    Connection->Tick();
    EXPECT_FALSE(Connection->IsOpen());
    EXPECT_TRUE(Transport->Closed);
    // Looks at the last message because pings may have gone out before the close.
    EXPECT_TRUE(std::get<CloseMessage>(Transport->Messages().back()).error.has_value());
    EXPECT_EQ(Hub.Disconnected, 1);
}

TEST_F(ServerHubConnection, ClosesWhenNoHandshakeComes)
{
    Clock.AdvanceSeconds(16);
    Connection->Tick();
    EXPECT_TRUE(Transport->Closed);
    EXPECT_EQ(Hub.Connected, 0);
}
