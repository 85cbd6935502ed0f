// The two hubs against a scripted server: credentials on the upgrade, rebuilt connections, calls, retry tables, log lines.
#include "hubs/HubTestSupport.h"
#include "hubs/connection/EventsHub.h"
#include "hubs/connection/PveHub.h"
#include "platform/async/RunSync.h"
#include "platform/net/signalr/client/HubConnectionError.h"

using namespace Data::SignalRHub;
using namespace Platform::Net;
using Platform::Async::RunSync;

namespace {

// Runs both hubs against a scripted server on a clock the tests move by hand, so retry and ping
// times are checked exactly without waiting. Each test connects a hub, makes the server answer,
// drop or refuse, and then looks at the connection state and at what the server recorded. Server
// work finishes on its own time, so tests wait for a condition before they check its results.
// Connections are numbered from 0 in the order the server accepted them.
class HubConnectionsTest : public HubTests::HubServerTest {
protected:
    EventsHubConnectionFactory eventsFactory { Platform::Async::MainThreadDispatcher::Instance() };
    PveHubConnectionFactory pveFactory { Platform::Async::MainThreadDispatcher::Instance() };

    // Answers every call with a void completion, or with an error for "Fail".
    void AnswerCalls()
    {
        server.OnInvocation([](InvocationMessage const& call) -> std::optional<HubMessage> {
            // A call without an id expects no reply, so there is nothing to complete.
            if (!call.invocationId)
                return std::nullopt;
            if (call.target == "Fail")
                return CompletionMessage { {}, *call.invocationId, "Not allowed", std::nullopt };
            return CompletionMessage { {}, *call.invocationId, std::nullopt, std::nullopt };
        });
    }

    // Refuses further upgrades, cuts the connection and waits until the hub noticed.
    void LoseConnection(HubConnection& connection)
    {
        // Refusal has to be set before the drop: a hub whose first retry comes at once could
        // otherwise reconnect before the test sees the Reconnecting state.
        server.RefuseUpgrades(503);
        server.Drop(server.ConnectionCount() - 1);
        ASSERT_TRUE(WaitFor([&] { return connection.State() == HubConnectionState::Reconnecting; }));
    }

    // Moves the clock to just before and then onto each delay, checking that the attempt starts
    // exactly then, and waits for each refused attempt to be processed before moving on.
    void ExpectRetries(HubConnection& connection, std::vector<double> const& delays)
    {
        std::size_t failures = 0;
        connection.OnError.Add([&](HubConnection&, std::string const&) { ++failures; });
        for (std::size_t i = 0; i < delays.size(); ++i) {
            SCOPED_TRACE("attempt " + std::to_string(i + 1));
            auto const before = connection.AttemptCount();
            if (delays[i] > 0) {
                // For a delay of 5 the clock stops at 4.99, where no attempt may have started, and
                // the last 0.01 must start exactly one.
                Advance(delays[i] - 0.01);
                EXPECT_EQ(connection.AttemptCount(), before);
                Advance(0.01);
            } else {
                // A delay of 0 needs no clock movement, only a turn of the dispatcher to run the
                // queued attempt.
                dispatcher.Drain();
            }
            EXPECT_EQ(connection.AttemptCount(), before + 1);
            // The next delay starts only once this refusal has been handled, so moving the clock
            // earlier would upset the timing of the next round.
            ASSERT_TRUE(WaitFor([&] { return failures == i + 1; }));
        }
        EXPECT_EQ(connection.State(), HubConnectionState::Closed);
        Advance(100);
        // The count includes the first successful connect: four delays give 1 + 4 = 5 attempts,
        // and 100 more seconds must not add another.
        EXPECT_EQ(connection.AttemptCount(), delays.size() + 1) << "no fifth attempt";
    }
};

} // namespace

TEST_F(HubConnectionsTest, EventsHubSendsTheBearerTokenAndRebuildsItsConnectionOnTheNextConnect)
{
    EventsHub hub(eventsFactory);
    RunSync(hub.Connect("access-1"));
    auto const first = server.Snapshot(0);
    EXPECT_EQ(first.target, "/api/v1/events-hub");
    EXPECT_EQ(first.headers.at("authorization"), "Bearer access-1");

    int oldCalls = 0;
    hub.On("News", [&](MsgpackValue const&) { ++oldCalls; });
    // Connecting again makes a new connection, number 1 on the server, with the new token; the
    // handler added above stays on the old one.
    RunSync(hub.Connect("access-2"));
    ASSERT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(server.Snapshot(1).headers.at("authorization"), "Bearer access-2");
    EXPECT_TRUE(WaitFor([&] { return server.Snapshot(0).closed; })) << "the old connection is closed";

    std::vector<MsgpackValue> received; // first arguments, as the handlers saw them
    hub.On("News", [&](MsgpackValue const& data) { received.push_back(data); });
    // The message has one argument, the list [1], and the handler is given that argument itself.
    server.Send(1, InvocationMessage { {}, std::nullopt, "News", { MsgpackValue::List { 1 } }, {} });
    ASSERT_TRUE(WaitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], MsgpackValue(MsgpackValue::List { 1 }));
    EXPECT_EQ(oldCalls, 0) << "handlers stay with the connection they were added to";
}

TEST_F(HubConnectionsTest, InvokeSendsNoArgumentsOrExactlyTheOneListAndFailsWithTheServersError)
{
    AnswerCalls();
    EventsHub hub(eventsFactory);
    RunSync(hub.Connect("token"));
    RunSync(hub.Invoke("SubscribeToUserAccounts", std::nullopt));
    RunSync(hub.Invoke("Step", MsgpackValue::List { 2, "a" }));
    // An error in the completion comes back to the caller as an exception, not as a result.
    EXPECT_THROW(RunSync(hub.Invoke("Fail", std::nullopt)), HubInvocationError);

    auto const received = server.Snapshot(0).received;
    ASSERT_GE(received.size(), 2u);
    EXPECT_TRUE(std::get<InvocationMessage>(received[0]).arguments.empty());
    // The list travels as one argument, so the outer list has a single element: [[2, "a"]], not
    // [2, "a"].
    EXPECT_EQ(std::get<InvocationMessage>(received[1]).arguments, (MsgpackValue::List { MsgpackValue::List { 2, "a" } }));
}

TEST_F(HubConnectionsTest, BattleHubSendsTheSessionTokenUnprefixedAndForceReconnectKeepsIt)
{
    PveHub hub(pveFactory);
    RunSync(hub.Connect("session-xyz"));
    EXPECT_EQ(server.Snapshot(0).target, "/api/v1/pve-hub");
    EXPECT_EQ(server.Snapshot(0).headers.at("x-runeholm-token"), "session-xyz");

    int firstCallback = 0;
    std::vector<std::size_t> connectionsWhenClosed;
    hub.OnCloseConnection([&](HubConnection&) { ++firstCallback; });
    // Records how many connections the server had seen when the close callback ran; 1 proves that
    // the old one closed before the new one was opened.
    hub.OnCloseConnection([&](HubConnection&) { connectionsWhenClosed.push_back(server.ConnectionCount()); });

    RunSync(hub.ForceReconnect());
    EXPECT_EQ(firstCallback, 0) << "setting the callback again replaced the first";
    EXPECT_EQ(connectionsWhenClosed, (std::vector<std::size_t> { 1 })) << "closed before the new connection exists";
    ASSERT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(server.Snapshot(1).headers.at("x-runeholm-token"), "session-xyz");
    EXPECT_EQ(hub.Connection().State(), HubConnectionState::Connected);
}

TEST_F(HubConnectionsTest, EventsHubRetriesAtOnceThenAfterFiveTenAndFifteenSeconds)
{
    EventsHub hub(eventsFactory);
    RunSync(hub.Connect("token"));
    auto& connection = hub.Connection();
    LoseConnection(connection);
    // Counted from the loss, the attempts fall at 0, 5, 15 and 30 seconds, since each delay runs
    // from the failure before it.
    ExpectRetries(connection, { 0, 5, 10, 15 });
}

TEST_F(HubConnectionsTest, BattleHubRetriesAfterTenTenTenAndFifteenSeconds)
{
    PveHub hub(pveFactory);
    RunSync(hub.Connect("session"));
    auto& connection = hub.Connection();
    LoseConnection(connection);
    // Unlike the events hub there is no immediate attempt: they fall at 10, 20, 30 and 45 seconds
    // after the loss.
    ExpectRetries(connection, { 10, 10, 10, 15 });
}

TEST_F(HubConnectionsTest, BattleHubPingsEveryFiveSecondsAndGivesUpAfterTenSilentOnes)
{
    PveHub hub(pveFactory);
    RunSync(hub.Connect("session"));
    Advance(5);
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedCount(0) == 1; }));
    EXPECT_TRUE(std::holds_alternative<PingMessage>(server.Snapshot(0).received[0]));
    // The server never sends anything here, so silence is counted from the connect: 5 + 4.99 =
    // 9.99 seconds is still within the limit, and the last 0.01 reaches 10 and drops the
    // connection.
    Advance(4.99);
    EXPECT_EQ(hub.Connection().State(), HubConnectionState::Connected);
    Advance(0.01);
    EXPECT_EQ(hub.Connection().State(), HubConnectionState::Reconnecting);
}

TEST_F(HubConnectionsTest, WritesTheSevenConnectionLogLinesWithTheHubsFullName)
{
    ApiTests::LogCapture log;
    PveHub hub(pveFactory);
    RunSync(hub.Connect("session"));
    server.Send(0, InvocationMessage { {}, std::nullopt, "Init", { MsgpackValue::List { 1 } }, {} });
    // The flag allows reconnecting, so the hub goes to Reconnecting; the later close message
    // without it ends in Closed.
    server.Send(0, CloseMessage { "restarting", true });
    ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Reconnecting; }));
    // Ten seconds is this hub's first retry delay.
    Advance(10);
    ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Connected; }));
    server.Send(1, CloseMessage { std::nullopt, false });
    ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Closed; }));

    auto const all = log.All();
    std::string const tag = "[Data.SignalRHub.PveHub] ";
    // Each line is searched for on its own, so their order in the log is not checked.
    for (std::string const& line :
        { tag + "Connected.", tag + "Transport message: Opened", tag + "MESSAGE:\n{\"type\":1,\"target\":\"Init\",\"arguments\":[[1]]}",
            tag + "ERROR: The server closed the connection with an error: restarting",
            tag + "Trying to reconnect...\nThe server closed the connection with an error: restarting", tag + "Reconnected.",
            tag + "Connection closed." })
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n--- in ---\n" << all;
    // "session" is the token passed to Connect above, so the word must not turn up anywhere in the
    // captured log.
    EXPECT_EQ(all.find("session"), std::string::npos) << "the token never reaches the log";
}
