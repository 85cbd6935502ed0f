// HubConnection after a connect: no frame reaches the handlers before the connect's caller has resumed, none is lost, and a flood spreads
// over frames.
#include "platform/async/RunSync.h"
#include "platform/async/Task.h"
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "platform/net/signalr/client/HubConnection.h"
#include "support/Pump.h"
#include "support/ScriptedHubServer.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Platform::Net;
using Platform::Async::CapturedTask;
using Platform::Async::MainThreadDispatcher;
using Platform::Async::RunSync;
using Platform::Async::Task;
using TestSupport::PumpUntil;

namespace {

// The far end of a transport the test plays the server of. Notices reach the connection through
// the main-thread queue, as from a real socket, but only when the test delivers them.
struct Wire {
    IWebSocket::Callbacks callbacks;
    std::vector<std::vector<std::uint8_t>> sent;
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();

    // The check for onMessage runs when the notice is delivered, not when it is posted, and stands
    // for the whole callback set. A notice still queued when the socket aborts or dies is
    // therefore dropped. The queued lambda holds a raw pointer, so the Wire must outlive the drain
    // that runs it.
    void Post(std::function<void(IWebSocket::Callbacks&)> notice)
    {
        dispatcher.Post([this, notice = std::move(notice)] {
            if (callbacks.onMessage)
                notice(callbacks);
        });
    }
    void Deliver(std::vector<std::uint8_t> data)
    {
        Post([data = std::move(data)](IWebSocket::Callbacks& c) { c.onMessage(data, false); });
    }
};

class PlayedSocket final : public IWebSocket {
public:
    explicit PlayedSocket(Wire& wire)
        : _wire(wire)
    {
    }
    // Sockets on one Wire share its single callback slot, so only one may be live at a time.
    ~PlayedSocket() override { _wire.callbacks = {}; }
    void Open(std::string, WebSocketHeaders, Callbacks callbacks) override
    {
        _wire.callbacks = std::move(callbacks);
        _wire.Post([](Callbacks& c) { c.onOpen(std::nullopt); });
    }
    void Send(std::vector<std::uint8_t> data, bool) override { _wire.sent.push_back(std::move(data)); }
    // Leaves the callbacks in place so that the close notice can get through, whereas Abort clears
    // them and thereby also silences what is already queued.
    void Close() override
    {
        _wire.Post([](Callbacks& c) { c.onClose(std::nullopt); });
    }
    void Abort() override { _wire.callbacks = {}; }

private:
    Wire& _wire;
};

// No invocation id is given, so no completion is owed. The bytes carry their own length prefix,
// which is why the tests can join several into one buffer.
std::vector<std::uint8_t> Tick(int n)
{
    return MessagePackHubProtocol::Write(InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue(n) }, {} });
}

// Puts answer and messages into a single delivery, so the connection has to split the buffer
// behind the separator and keep the rest as hub messages.
std::vector<std::uint8_t> HandshakeAnswerWith(std::vector<std::uint8_t> const& frames)
{
    auto const answer = HandshakeProtocol::WriteResponse();
    std::vector<std::uint8_t> bytes(answer.begin(), answer.end());
    bytes.insert(bytes.end(), frames.begin(), frames.end());
    return bytes;
}

class HubConnectionHeldFramesTest : public ::testing::Test {
protected:
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    Wire wire;
    std::vector<std::int64_t> ticks;

    std::shared_ptr<HubConnection> Make(std::size_t perFrame = HubConnectionOptions {}.maxMessagesPerFrame)
    {
        HubConnectionOptions options;
        options.maxMessagesPerFrame = perFrame;
        options.url = "ws://played/hub";
        options.reconnectDelays = {};
        options.transportFactory = [this] { return std::make_unique<PlayedSocket>(wire); };
        return HubConnection::Create(options);
    }

    void Listen(HubConnection& connection)
    {
        connection.On("Tick", [this](MsgpackValue::List const& arguments) { ticks.push_back(arguments.at(0).AsInt64()); });
    }

    // Opens the played socket and lets the connection send its handshake request.
    void Open()
    {
        // A test may open several connections on the same wire; clearing makes the count below
        // this one's alone.
        wire.sent.clear();
        dispatcher.Drain();
        dispatcher.Drain();
        ASSERT_EQ(wire.sent.size(), 1u) << "the handshake request";
    }

    // The dispatcher is a shared instance that outlives the test. What is still queued must run
    // while the wire and the ticks it points to exist.
    void TearDown() override { dispatcher.Drain(); }
};

// Connects, and only once resumed subscribes, as a screen does after a forced reconnect.
Task<void> ConnectThenListen(HubConnection* connection, std::vector<std::int64_t>* ticks, bool* subscribed)
{
    co_await connection->ConnectAsync();
    // The pointer is captured by value, so the handler does not depend on this coroutine's frame,
    // which may be gone when a tick arrives.
    connection->On("Tick", [ticks](MsgpackValue::List const& arguments) { ticks->push_back(arguments.at(0).AsInt64()); });
    *subscribed = true;
}

} // namespace

TEST_F(HubConnectionHeldFramesTest, FramesOfTheHandshakeAnswerAndMeanwhileReachHandlersAddedOnResumingInArrivalOrder)
{
    auto connection = Make();
    bool subscribed = false;
    CapturedTask<void> caller(ConnectThenListen(connection.get(), &ticks, &subscribed));
    Open();

    // 1 rides in the answer's frame and 2 follows at once: both are queued before the caller runs.
    wire.Deliver(HandshakeAnswerWith(Tick(1)));
    wire.Deliver(Tick(2));
    // First turn: the answer makes the connection Connected, but the caller has not run yet. Ticks
    // 1 and 2 are held.
    dispatcher.Drain();
    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
    EXPECT_FALSE(subscribed);
    // 3 arrives after the caller was woken but before the held frames are let go.
    wire.Deliver(Tick(3));
    // Second turn: the caller resumes and subscribes. Tick 3 must join the held ones behind 2, not
    // overtake them.
    dispatcher.Drain();
    EXPECT_TRUE(subscribed);
    EXPECT_TRUE(caller.IsDone());
    EXPECT_TRUE(ticks.empty()) << "nothing is handed out in the caller's own turn";
    // Third turn: 1, 2 and 3 are let go, before 4 is even delivered.
    dispatcher.Drain();
    wire.Deliver(Tick(4));
    dispatcher.Drain();
    EXPECT_EQ(ticks, (std::vector<std::int64_t> { 1, 2, 3, 4 }));
}

TEST_F(HubConnectionHeldFramesTest, FramesWaitForACallerThatAwaitsLateButNotForADroppedTask)
{
    {
        SCOPED_TRACE("awaited after the connect had finished");
        auto connection = Make();
        Listen(*connection);
        // The task is kept but not awaited, so its caller may still come and the frames must wait.
        auto connecting = connection->ConnectAsync();
        Open();
        wire.Deliver(HandshakeAnswerWith(Tick(1)));
        // Two turns are enough to hand out the ticks in the dropped-task case below, so an empty
        // list here means holding, not slowness.
        dispatcher.Drain();
        dispatcher.Drain();
        EXPECT_TRUE(ticks.empty()) << "held until the caller comes for its outcome";
        RunSync(std::move(connecting));
        dispatcher.Drain();
        EXPECT_EQ(ticks, (std::vector<std::int64_t> { 1 }));
    }
    ticks.clear();
    {
        SCOPED_TRACE("task dropped unawaited");
        auto connection = Make();
        Listen(*connection);
        (void)connection->ConnectAsync();
        // The task is gone already, but the connect goes on without it, and with nobody left to
        // resume the frames need not wait.
        Open();
        wire.Deliver(HandshakeAnswerWith(Tick(1)));
        wire.Deliver(Tick(2));
        dispatcher.Drain();
        dispatcher.Drain();
        EXPECT_EQ(ticks, (std::vector<std::int64_t> { 1, 2 }));
    }
    ticks.clear();
    {
        SCOPED_TRACE("a second call dropped while the first caller waits");
        auto connection = Make();
        Listen(*connection);
        // The fixture's ticks are fed by the handler present from the start, late by the one added
        // on resuming. Both must get tick 1, so it is held back from the early handler too.
        std::vector<std::int64_t> late;
        bool subscribed = false;
        CapturedTask<void> caller(ConnectThenListen(connection.get(), &late, &subscribed));
        (void)connection->ConnectAsync();
        // Two calls share one connect: Open still finds a single handshake request. Dropping the
        // second task must not release what the first caller is owed.
        Open();
        wire.Deliver(HandshakeAnswerWith(Tick(1)));
        dispatcher.Drain();
        EXPECT_TRUE(ticks.empty()) << "the first caller has not resumed yet";
        dispatcher.Drain();
        dispatcher.Drain();
        EXPECT_TRUE(subscribed);
        EXPECT_EQ(ticks, (std::vector<std::int64_t> { 1 }));
        EXPECT_EQ(late, (std::vector<std::int64_t> { 1 }));
    }
}

TEST(HubConnectionHeldFrames, AgainstAServerThatWritesRightAfterItsAnswerNoFrameIsLostOrReordered)
{
    TestSupport::ScriptedHubServer server;
    // The first invocation shares the handshake answer's write; more follow at once.
    server.FollowHandshakeWith(Tick(0));
    server.SendAfterHandshake({ Tick(1), Tick(2), Tick(3) });
    HubConnectionOptions options;
    options.url = server.Url();
    options.reconnectDelays = { 0.0, std::nullopt };
    auto connection = HubConnection::Create(options);
    RunSync(connection->ConnectAsync());

    std::vector<std::int64_t> ticks;
    // No turn of the queue runs between the connect's return and this line; that is what lets the
    // handler still see ticks 0 to 3.
    connection->On("Tick", [&](MsgpackValue::List const& arguments) { ticks.push_back(arguments.at(0).AsInt64()); });
    server.Send(0, InvocationMessage { {}, std::nullopt, "Tick", { MsgpackValue(4) }, {} });
    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 5; })) << ticks.size();
    EXPECT_EQ(ticks, (std::vector<std::int64_t> { 0, 1, 2, 3, 4 }));

    // A reconnection has no caller to wait for: its first frames go to the handlers at once.
    ticks.clear();
    // The script runs again on the new connection and brings 0 to 3; tick 4 was sent once, to
    // connection 0. The handler outlives the loss.
    server.Drop(0);
    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 4; })) << ticks.size();
    EXPECT_EQ(ticks, (std::vector<std::int64_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
    RunSync(connection->CloseAsync());
}

TEST_F(HubConnectionHeldFramesTest, AFloodIsHandedOutAtMostTheBoundPerFrameInArrivalOrder)
{
    auto connection = Make(4);
    Listen(*connection);
    (void)connection->ConnectAsync();
    Open();

    // Fourteen messages queued within one frame: three with the answer, eight alone, three sharing one.
    std::vector<std::uint8_t> withAnswer, shared;
    for (int n = 1; n <= 3; ++n) {
        auto const tick = Tick(n);
        withAnswer.insert(withAnswer.end(), tick.begin(), tick.end());
    }
    for (int n = 12; n <= 14; ++n) {
        auto const tick = Tick(n);
        shared.insert(shared.end(), tick.begin(), tick.end());
    }
    wire.Deliver(HandshakeAnswerWith(withAnswer));
    for (int n = 4; n <= 11; ++n)
        wire.Deliver(Tick(n));
    wire.Deliver(shared);

    std::vector<std::size_t> perFrame;
    // Frame one takes 1 to 4, the next two 5 to 8 and 9 to 12, the fourth 13 and 14. The bound
    // thus cuts inside the shared buffer, after 12, and the rest of that buffer must wait its
    // turn. The fifth turn shows that nothing is repeated.
    for (int frame = 0; frame < 5; ++frame) {
        auto const before = ticks.size();
        dispatcher.Drain();
        perFrame.push_back(ticks.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t> { 4, 4, 4, 2, 0 }));
    std::vector<std::int64_t> inOrder(14);
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_EQ(ticks, inOrder);
    EXPECT_EQ(connection->State(), HubConnectionState::Connected);
}
