// HubConnection against the scripted hub server: handshake, framing, invocations, keep-alive, time-outs, reconnection.
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "platform/net/signalr/client/HubConnection.h"
#include "platform/net/signalr/client/HubConnectionError.h"
#include "platform/async/RunSync.h"
#include "platform/async/TaskScope.h"
#include "support/FakeSteadyClock.h"
#include "support/HexBytes.h"
#include "support/Pump.h"
#include "support/ScriptedHubServer.h"

#include <gtest/gtest.h>

using namespace Platform::Net;
using Platform::Async::MainThreadDispatcher;
using Platform::Async::RunSync;
using TestSupport::HexBytes;
using TestSupport::PumpUntil;
using TestSupport::ScriptedHubServer;

namespace {

// Its only effect is one header on the upgrade request. The name and value go in unchecked, line
// breaks and NULs included, which the header-splitting test relies on.
class HeaderProvider : public IHubAuthenticationProvider {
public:
    HeaderProvider(std::string name, std::string value)
        : _name(std::move(name))
        , _value(std::move(value))
    {
    }
    bool IsPreAuthRequired() const override { return false; }
    void StartAuthentication() override { }
    void Cancel() override { }
    void PrepareRequest(WebSocketHeaders& headers) override { headers.emplace_back(_name, _value); }
    std::string PrepareUri(std::string uri) override { return uri; }

private:
    std::string _name;
    std::string _value;
};

// What the connection told its listeners, in order.
struct Journal {
    std::vector<std::string> lines;

    // The handlers hold a raw pointer to this journal, so it must outlive the connection's
    // notices. Connections attached to the same journal share one list, so an old line can satisfy
    // a later check unless the list is cleared.
    void Attach(HubConnection& connection)
    {
        connection.OnConnected.Add([this](HubConnection&) { lines.push_back("connected"); });
        connection.OnError.Add([this](HubConnection&, std::string const& error) { lines.push_back("error: " + error); });
        connection.OnClosed.Add([this](HubConnection&) { lines.push_back("closed"); });
        connection.OnReconnecting.Add([this](HubConnection&, std::string const&) { lines.push_back("reconnecting"); });
        connection.OnReconnected.Add([this](HubConnection&) { lines.push_back("reconnected"); });
    }

    bool Has(std::string const& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test that does not scan the line.
    bool HasPrefix(std::string const& prefix) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](auto const& line) { return line.rfind(prefix, 0) == 0; });
    }
};

class HubConnectionTest : public ::testing::Test {
protected:
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // Stands in for the steady clock from before the first connection is made, so each deadline is
    // counted from a time the test controls.
    TestSupport::FakeSteadyClock steady;
    ScriptedHubServer server;
    Journal journal;

    // An empty delay list means no reconnection: a loss ends in Closed. The tests' time steps
    // follow from the five seconds of keep-alive and ten of server time-out set here.
    std::shared_ptr<HubConnection> Make(std::vector<std::optional<double>> delays = {})
    {
        HubConnectionOptions options;
        options.url = server.Url();
        options.keepAliveInterval = 5;
        options.serverTimeout = 10;
        options.reconnectDelays = std::move(delays);
        auto connection = HubConnection::Create(options);
        journal.Attach(*connection);
        return connection;
    }

    void Connect(HubConnection& connection)
    {
        RunSync(connection.ConnectAsync());
        // The client may finish before the server has noted the handshake, so the server's side is
        // awaited as well. The count is checked first because zero minus one would wrap around. A
        // failed ASSERT ends only this helper, not the test.
        ASSERT_TRUE(PumpUntil([&] { return server.ConnectionCount() > 0 && server.Snapshot(server.ConnectionCount() - 1).handshaken; }));
    }

    // Real time (the time-outs' clock) moves only when the test says so.
    void Advance(double seconds)
    {
        // A single drain runs the timers that have come due. Anything that needs an answer over
        // the socket takes PumpUntil as well.
        steady.Advance(seconds);
        dispatcher.Drain();
    }

    std::vector<HubMessage> Received(std::size_t connection) { return server.Snapshot(connection).received; }

    void TearDown() override { dispatcher.Drain(); }
};

std::size_t CountPings(std::vector<HubMessage> const& messages)
{
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(), [](auto const& m) { return std::holds_alternative<PingMessage>(m); }));
}

} // namespace

TEST_F(HubConnectionTest, HandshakesWithMessagePackAndPutsProviderHeadersOnTheUpgrade)
{
    auto connection = Make();
    connection->SetAuthenticationProvider(std::make_shared<HeaderProvider>("X-Runeholm-Token", "session-token"));
    Connect(*connection);

    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
    auto const seen = server.Snapshot(0);
    EXPECT_EQ(seen.handshake, std::string("{\"protocol\":\"messagepack\",\"version\":1}\x1e"));
    EXPECT_EQ(seen.headers.at("x-runeholm-token"), "session-token");
    EXPECT_EQ(seen.target, "/hub");
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "connected" }));
}

TEST_F(HubConnectionTest, RefusedHandshakeOrUpgradeFailsTheConnectWithTheServersReason)
{
    server.RefuseHandshakes("Requested protocol 'messagepack' is not available.");
    auto refused = Make();
    try {
        RunSync(refused->ConnectAsync());
        FAIL() << "the handshake was refused";
    } catch (HubConnectionError const& error) {
        EXPECT_NE(std::string(error.what()).find("Requested protocol 'messagepack' is not available."), std::string::npos) << error.what();
    }
    EXPECT_EQ(refused->State(), HubConnectionState::Closed);
    EXPECT_TRUE(journal.HasPrefix("error: Unable to complete handshake"));
    // A connection that was never established raises an error but no closed notice.
    EXPECT_FALSE(journal.Has("closed"));

    server.RefuseHandshakes("");
    // The status answer to the upgrade comes before any handshake, so this failure takes an
    // earlier path than the one above.
    server.RefuseUpgrades(401);
    auto unauthorized = Make();
    try {
        RunSync(unauthorized->ConnectAsync());
        FAIL() << "the upgrade was refused";
    } catch (HubConnectionError const& error) {
        EXPECT_NE(std::string(error.what()).find("401"), std::string::npos) << error.what();
    }
}

TEST_F(HubConnectionTest, ConnectTimesOutOnTheGameClockWhenTheServerNeverAnswersTheHandshake)
{
    server.IgnoreHandshakes(true);
    auto connection = Make();
    auto connect = connection->ConnectAsync();
    // Waiting until the request has reached the server makes sure that the time runs out in the
    // handshake and not while the socket opens.
    ASSERT_TRUE(PumpUntil([&] { return server.ConnectionCount() == 1 && !server.Snapshot(0).handshake.empty(); }));
    // The steady clock decides: at 29.9 seconds the connect is still under way, at 30.0 it fails.
    Advance(29.9);
    EXPECT_EQ(connection->State(), HubConnectionState::Connecting);
    Advance(0.1);
    EXPECT_THROW(RunSync(std::move(connect)), HubConnectionError);
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
}

TEST_F(HubConnectionTest, CallsEveryHandlerForMessagesSharingAFrameOrSplitAcrossFrames)
{
    // The first message already rides in the handshake response's frame.
    server.FollowHandshakeWith(MessagePackHubProtocol::Write(InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue(0) }, {} }));
    auto connection = Make();
    std::vector<std::string> calls;
    connection->On("Tick", [&](MsgpackValue::List const& args) { calls.push_back("a" + args.at(0).ToText()); });
    // Differs from the first only in case, yet both are called: targets match without regard to
    // case, and handlers run in the order they were added.
    connection->On("tick", [&](MsgpackValue::List const& args) { calls.push_back("b" + args.at(0).ToText()); });
    Connect(*connection);
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));

    auto two = MessagePackHubProtocol::Write(InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue(1) }, {} });
    auto const second = MessagePackHubProtocol::Write(InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue(2) }, {} });
    two.insert(two.end(), second.begin(), second.end());
    server.SendFrame(0, two);

    auto const split = MessagePackHubProtocol::Write(InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue("three") }, {} });
    // The message is shorter than 128 bytes, so its length prefix is one byte. The first frame
    // holds only that prefix, the second four bytes of the body, the third the rest; unfinished
    // bytes must be kept between frames.
    server.SendFrame(0, { split.begin(), split.begin() + 1 });
    server.SendFrame(0, { split.begin() + 1, split.begin() + 5 });
    server.SendFrame(0, { split.begin() + 5, split.end() });

    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 8; }));
    EXPECT_EQ(calls, (std::vector<std::string> { "a0", "b0", "a1", "b1", "a2", "b2", "athree", "bthree" }));
}

TEST_F(HubConnectionTest, InvokeWaitsForTheCompletionsResultOrError)
{
    server.OnInvocation([](InvocationMessage const& invocation) -> std::optional<HubMessage> {
        if (invocation.target == "Add")
            return CompletionMessage { {}, *invocation.invocationId, std::nullopt, MsgpackValue(invocation.arguments.at(0).AsInt64() + 1) };
        // With neither error nor result the completion still ends the call, and the caller gets
        // nil.
        if (invocation.target == "Void")
            return CompletionMessage { {}, *invocation.invocationId, std::nullopt, std::nullopt };
        // The third field carries the error; the caller sees it as the exception's text,
        // unchanged.
        return CompletionMessage { {}, *invocation.invocationId, "Method does not exist.", std::nullopt };
    });
    auto connection = Make();
    Connect(*connection);

    EXPECT_EQ(RunSync(connection->InvokeAsync("Add", { MsgpackValue(41) })), MsgpackValue(42));
    EXPECT_TRUE(RunSync(connection->InvokeAsync("Void", {})).IsNil());
    try {
        RunSync(connection->InvokeAsync("Missing", {}));
        FAIL() << "the server failed the invocation";
    } catch (HubInvocationError const& error) {
        EXPECT_STREQ(error.what(), "Method does not exist.");
    }
    auto const sent = std::get<InvocationMessage>(Received(0).at(0));
    EXPECT_EQ(sent.target, "Add");
    EXPECT_EQ(sent.invocationId, "1");
    EXPECT_EQ(sent.arguments, (MsgpackValue::List { MsgpackValue(41) }));
}

// The invocation's owner goes while the completion is on its way: the completion still arrives and
// is taken, but resumes nothing, and the connection goes on serving the next call.
TEST_F(HubConnectionTest, ACompletionForAnOwnerThatIsGoneResumesNothing)
{
    std::atomic<int> answered { 0 };
    server.OnInvocation([&](InvocationMessage const& invocation) -> std::optional<HubMessage> {
        ++answered;
        return CompletionMessage { {}, *invocation.invocationId, std::nullopt, MsgpackValue(invocation.arguments.at(0).AsInt64() + 1) };
    });
    auto connection = Make();
    Connect(*connection);

    bool resumed = false;
    {
        Platform::Async::TaskScope owner;
        // The connection and the flag are parameters, not captures. A coroutine keeps its
        // parameters in its own frame, while the lambda object is destroyed at the end of this
        // statement, with the coroutine still waiting.
        owner.Spawn([](HubConnection& hub, bool& out) -> Platform::Async::Task<void> {
            auto invocation = hub.InvokeAsync(std::string("Add"), MsgpackValue::List { MsgpackValue(1) });
            (void)co_await std::move(invocation);
            out = true;
        }(*connection, resumed));
        // Checks that the call is really under way: leaving the block then destroys the scope with
        // this coroutine still suspended.
        EXPECT_EQ(owner.Pending(), 1u);
    }
    ASSERT_TRUE(PumpUntil([&] { return answered == 1; }));
    // The flag can be judged only after this second round trip: the counter says that the server
    // answered, not that the answer arrived.
    EXPECT_EQ(RunSync(connection->InvokeAsync("Add", { MsgpackValue(41) })), MsgpackValue(42))
        << "the first completion was taken before this one";
    EXPECT_FALSE(resumed);
}

TEST_F(HubConnectionTest, PingsWhenNothingWasSentForTheKeepAliveInterval)
{
    auto connection = Make();
    Connect(*connection);
    Advance(4.9);
    connection->Send("Marker", {});
    ASSERT_TRUE(PumpUntil([&] { return server.ReceivedCount(0) == 1; }));
    // Sending moved the next ping to five seconds after the marker.
    Advance(4.9);
    // 4.9 plus 4.9 is 9.8, still short of the ping; this step reaches 9.9. Had the marker not
    // counted, a ping would have been due at 5.0.
    Advance(0.1);
    ASSERT_TRUE(PumpUntil([&] { return server.ReceivedCount(0) == 2; }));
    EXPECT_EQ(CountPings(Received(0)), 1u);
    EXPECT_TRUE(std::holds_alternative<PingMessage>(Received(0).at(1)));
}

TEST_F(HubConnectionTest, ServerSilenceBeyondTheTimeOutLosesTheConnection)
{
    auto connection = Make();
    std::size_t messages = 0;
    connection->OnMessage.Add([&](HubConnection&, HubMessage const&) { return ++messages, true; });
    Connect(*connection);

    Advance(6);
    server.Send(0, PingMessage {});
    // The time-out restarts when the ping is received, not when it is sent, so the clock may not
    // move before this.
    ASSERT_TRUE(PumpUntil([&] { return messages == 1; }));
    // Now at 15.9 seconds, past the first deadline of 10 but short of the new one at 6 plus 10.
    // The last tenth reaches 16.
    Advance(9.9);
    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
    Advance(0.1);
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
    EXPECT_TRUE(journal.HasPrefix("error: Server timeout elapsed"));
    EXPECT_TRUE(journal.Has("closed"));
}

// A headless run's frame clock may race far ahead of real time: neither the keep-alive nor the
// server time-out may count it.
TEST_F(HubConnectionTest, KeepAliveAndServerTimeOutCountRealTimeNotFrames)
{
    auto connection = Make();
    Connect(*connection);
    // 3600 steps of a sixtieth make 60 seconds on the dispatcher's clock, well past both limits,
    // while the steady clock stands still.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        dispatcher.AdvanceClock(1.0 / 60);
        dispatcher.Drain();
    }
    EXPECT_EQ(connection->State(), HubConnectionState::Connected) << "a minute of frames is no time-out";
    EXPECT_EQ(CountPings(Received(0)), 0u) << "nor a keep-alive";

    Advance(5);
    ASSERT_TRUE(PumpUntil([&] { return CountPings(Received(0)) == 1; }));
    // Ten seconds of server silence are now complete. The client's own ping at five does not count
    // as a sign of life from the server.
    Advance(5);
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
    EXPECT_TRUE(journal.HasPrefix("error: Server timeout elapsed"));
}

TEST_F(HubConnectionTest, CloseMessageWithAnErrorClosesOrReconnectsAsTheServerAllows)
{
    auto connection = Make({ 0.0, std::nullopt });
    Connect(*connection);
    server.Send(0, CloseMessage { "Server is restarting", true });
    ASSERT_TRUE(PumpUntil([&] { return journal.Has("reconnected"); }));
    EXPECT_EQ(server.ConnectionCount(), 2u);

    // Index 1 is the connection made by the retry. The second field now forbids reconnecting, and
    // the minute passed below shows that no attempt comes late.
    server.Send(1, CloseMessage { "Session ended", false });
    ASSERT_TRUE(PumpUntil([&] { return journal.Has("closed"); }));
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
    EXPECT_TRUE(journal.Has("error: The server closed the connection with an error: Session ended"));
    Advance(60);
    EXPECT_EQ(server.ConnectionCount(), 2u);
}

TEST_F(HubConnectionTest, ReconnectsByTheDelayListAndStopsAtItsEmptyEntry)
{
    auto connection = Make({ 10.0, 10.0, 10.0, 15.0, std::nullopt });
    std::vector<std::string> reasons;
    std::size_t failures = 0;
    connection->OnReconnecting.Add([&](HubConnection&, std::string const& reason) { reasons.push_back(reason); });
    connection->OnError.Add([&](HubConnection&, std::string const&) { ++failures; });
    Connect(*connection);
    // Set before the drop, so that not even the first retry can get through.
    server.RefuseUpgrades(503);
    server.Drop(0);
    ASSERT_TRUE(PumpUntil([&] { return connection->State() == HubConnectionState::Reconnecting; }));
    ASSERT_EQ(reasons.size(), 1u);
    auto const failuresBefore = failures;

    // Attempt n waits for entry n; each refused attempt moves on to the next entry once it has
    // been noticed, so the clock moves only after that.
    double const waits[] = { 10, 10, 10, 15 };
    // The count includes the first connect. For attempt 0 it is 1 after 9.5 seconds and 2 after
    // 10; for attempt 3 it is 4 after 14.5 seconds and 5 after 15.
    for (std::size_t attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        Advance(waits[attempt] - 0.5);
        EXPECT_EQ(connection->AttemptCount(), attempt + 1);
        Advance(0.5);
        EXPECT_EQ(connection->AttemptCount(), attempt + 2);
        ASSERT_TRUE(PumpUntil([&] { return failures == failuresBefore + attempt + 1; }));
    }
    EXPECT_TRUE(journal.Has("closed"));
    Advance(100);
    // One connect and four retries make five, and the hundred seconds add none. The server's count
    // below includes the refused upgrades.
    EXPECT_EQ(connection->AttemptCount(), 5u);
    EXPECT_EQ(server.ConnectionCount(), 5u);
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
}

TEST_F(HubConnectionTest, ConnectionsLostWithinTheirFirstSecondsKeepMovingDownTheDelayList)
{
    // Every connection gets one bad message right behind the handshake answer.
    server.FollowHandshakeWith(HexBytes("03 a3 'abc'"));
    // If a finished handshake restarted the list, the leading 0.0 would be used again and again
    // and the client would retry without pause.
    auto connection = Make({ 0.0, 2.0, 10.0, std::nullopt });
    std::size_t lost = 0;
    connection->OnReconnecting.Add([&](HubConnection&, std::string const&) { ++lost; });
    // Succeeds despite the bad message, which takes effect only after the handshake has completed.
    Connect(*connection);
    ASSERT_TRUE(PumpUntil([&] { return lost == 2; })) << "the first retry is at once";
    EXPECT_EQ(connection->AttemptCount(), 2u);

    double const waits[] = { 2, 10 };
    for (std::size_t retry = 0; retry < 2; ++retry) {
        SCOPED_TRACE(retry);
        Advance(waits[retry] - 0.5);
        EXPECT_EQ(connection->AttemptCount(), retry + 2) << "the list did not start over";
        Advance(0.5);
        EXPECT_EQ(connection->AttemptCount(), retry + 3);
        // Each connection is lost in turn, the last included: for retry 1 the wait is for the
        // fourth loss, which is still announced as reconnecting although no attempt follows it.
        ASSERT_TRUE(PumpUntil([&] { return lost == retry + 3; }));
    }
    ASSERT_TRUE(PumpUntil([&] { return connection->State() == HubConnectionState::Closed; }));
    Advance(100);
    EXPECT_EQ(connection->AttemptCount(), 4u);
    EXPECT_EQ(server.ConnectionCount(), 4u);
}

TEST_F(HubConnectionTest, ALossAfterTheConnectionHadLastedStartsTheDelayListOver)
{
    auto connection = Make({ 0.0, 2.0, std::nullopt });
    Connect(*connection);
    server.Drop(0);
    ASSERT_TRUE(PumpUntil([&] { return journal.Has("reconnected"); }));
    ASSERT_EQ(connection->AttemptCount(), 2u);

    // Open for longer than the stable time (and within the server time-out): the next loss
    // retries at once again.
    Advance(6);
    // With the list started over the retry is due at once. Had it gone on to 2.0, the third
    // attempt would not come, because the clock is not moved again.
    server.Drop(1);
    ASSERT_TRUE(PumpUntil([&] { return connection->AttemptCount() == 3u; }));
    ASSERT_TRUE(PumpUntil([&] { return server.ConnectionCount() == 3u && server.Snapshot(2).handshaken; }));
    ASSERT_TRUE(PumpUntil([&] { return connection->State() == HubConnectionState::Connected; }));
}

TEST_F(HubConnectionTest, MalformedInputFromTheWireIsReportedAndClosesTheConnection)
{
    // In the last payload the prefix promises two bytes and both are there, but 92 announces two
    // elements and only 01 follows. The message is thus complete and broken, not a piece to wait
    // for.
    char const* const payloads[] = {
        "03 a3 'abc'", // a text instead of a message array
        "ff ff ff ff ff 01", // a length prefix past five bytes
        "02 92 01", // truncated inside
    };
    for (auto const* payload : payloads) {
        SCOPED_TRACE(payload);
        // A closed line left from the previous payload would end the wait below too early.
        journal.lines.clear();
        auto const index = server.ConnectionCount();
        auto connection = Make();
        Connect(*connection);
        server.SendFrame(index, HexBytes(payload));
        ASSERT_TRUE(PumpUntil([&] { return journal.Has("closed"); }));
        EXPECT_TRUE(journal.HasPrefix("error: Bad message from the server"));
    }
}

TEST_F(HubConnectionTest, UnknownAndStreamMessagesAreSkipped)
{
    auto connection = Make();
    std::size_t ticks = 0;
    connection->On("Tick", [&](MsgpackValue::List const&) { ++ticks; });
    Connect(*connection);
    // Both messages to skip come before Tick in the same frame, so Tick is found only if the
    // reader steps over exactly their bytes.
    std::vector<std::uint8_t> frame;
    auto append = [&](HubMessage const& m) {
        auto const bytes = MessagePackHubProtocol::Write(m);
        frame.insert(frame.end(), bytes.begin(), bytes.end());
    };
    append(StreamItemMessage { {}, "9", MsgpackValue(1) });
    // 03 is the length, 92 an array of two, 0c the type number 12. The length tells the reader
    // where the next message starts.
    frame.insert(frame.end(), { 0x03, 0x92, 0x0c, 0x01 }); // a newer message type
    append(InvocationMessage { {}, std::nullopt, "Tick", {}, {} });
    server.SendFrame(0, frame);
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; }));
    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
}

TEST_F(HubConnectionTest, CleanCloseRaisesClosedOnceAndFailsPendingInvocations)
{
    // Retries are allowed here, so the missing reconnecting line shows that a requested close does
    // not count as a loss.
    auto connection = Make({ 0.0, std::nullopt });
    Connect(*connection);
    auto pending = connection->InvokeAsync("NeverAnswered", {});
    RunSync(connection->CloseAsync());
    EXPECT_EQ(connection->State(), HubConnectionState::Closed);
    // The close must fail the open task; otherwise RunSync would be waiting for an answer that
    // does not come.
    EXPECT_THROW(RunSync(std::move(pending)), HubConnectionError);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "closed"), 1);
    EXPECT_FALSE(journal.Has("reconnecting"));
}

TEST_F(HubConnectionTest, AProviderHeaderThatWouldSplitItsLineFailsTheConnectBeforeAnythingIsSent)
{
    // The value with the NUL needs its length spelled out: 13 characters, the NUL and 4 more make
    // 18. Without it the string would end before the NUL and be a harmless header. The third pair
    // puts the line break into the name.
    for (auto const& [name, value] : { std::pair<std::string, std::string>("Authorization", "Bearer secret\r\nX-Injected: 1"),
             std::pair<std::string, std::string>("Authorization", std::string("Bearer secret\0tail", 18)),
             std::pair<std::string, std::string>("X-Name\nX-Injected", "v") }) {
        auto connection = Make();
        connection->SetAuthenticationProvider(std::make_shared<HeaderProvider>(name, value));
        try {
            RunSync(connection->ConnectAsync());
            ADD_FAILURE() << "connected";
        } catch (HubConnectionError const& error) {
            std::string const what = error.what();
            EXPECT_EQ(what.rfind("WebSocket header failed: '", 0), 0u) << what;
            // The message may point to the header but not show its value, and control characters
            // from a bad name must not reach it raw.
            EXPECT_EQ(what.find("secret"), std::string::npos) << what;
            // The length 3 keeps the NUL in the set; without it the view would stop after the two
            // line-break characters.
            EXPECT_EQ(what.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos) << what;
        }
    }
    EXPECT_EQ(server.ConnectionCount(), 0u);
}

TEST_F(HubConnectionTest, TransportFailuresNameTheStepThatFailed)
{
    // Replacing the first two characters turns ws into wss at the same address. The cases fail at
    // different depths: the ftp one on the address text alone, the wss one only after the TCP
    // connection stands.
    struct Case {
        std::string url;
        char const* step;
    } const cases[] = {
        { "wss" + server.Url().substr(2), "WebSocket tls failed" }, // the server speaks no TLS
        { "ws://127.0.0.1:1/hub", "WebSocket connect failed" },
        { "ftp://127.0.0.1/hub", "WebSocket url failed" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        HubConnectionOptions options;
        options.url = c.url;
        auto connection = HubConnection::Create(options);
        try {
            RunSync(connection->ConnectAsync());
            ADD_FAILURE() << "connected";
        } catch (HubConnectionError const& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.step, 0), 0u) << error.what();
        }
    }
}
