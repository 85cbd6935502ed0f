// What a hub added to its connections: taken off one by one, and all of it when the hub dies.
#include "hubs/HubTestSupport.h"
#include "hubs/connection/PveHub.h"
#include "platform/async/RunSync.h"

using namespace Data::SignalRHub;
using namespace Platform::Net;
using Platform::Async::RunSync;

namespace {

// Keeps every connection it makes, so a test can watch one after its hub has gone.
class KeptConnections final : public PveHubConnectionFactory {
public:
    KeptConnections()
        : PveHubConnectionFactory(Platform::Async::MainThreadDispatcher::Instance())
    {
    }
    std::shared_ptr<HubConnection> Create() override { return made.emplace_back(PveHubConnectionFactory::Create()); }
    std::vector<std::shared_ptr<HubConnection>> made;
};

class HubLifetimeTest : public HubTests::HubServerTest {
protected:
    KeptConnections factory;
    std::vector<std::string> calls;

    // Every handler and callback a battle sets, each noting its name.
    void AttachAll(PveHub& hub)
    {
        hub.On("Init", [this](MsgpackValue const&) { calls.push_back("Init"); });
        hub.OnCloseConnection([this](HubConnection&) { calls.push_back("closed"); });
        hub.OnReconnecting([this](HubConnection&, std::string const&) { calls.push_back("reconnecting"); });
        hub.OnReconnected([this](HubConnection&) { calls.push_back("reconnected"); });
    }

    void SendInit(std::size_t connection)
    {
        server.Send(connection, InvocationMessage { {}, std::nullopt, "Init", { MsgpackValue::List { 1 } }, {} });
    }
};

} // namespace

TEST_F(HubLifetimeTest, AHubDestroyedWithCallbacksAttachedNeverCallsThem)
{
    struct Case {
        char const* state;
        std::function<void(PveHub&)> reach;
    } const cases[] = {
        { "connected", [](PveHub&) {} },
        { "waiting to reconnect",
            [this](PveHub& hub) {
                server.RefuseUpgrades(503);
                server.Drop(server.ConnectionCount() - 1);
                ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Reconnecting; }));
            } },
        { "after a forced reconnect", [](PveHub& hub) { RunSync(hub.ForceReconnect()); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.state);
        server.RefuseUpgrades(0);
        auto hub = std::make_unique<PveHub>(factory);
        AttachAll(*hub);
        RunSync(hub->Connect("session"));
        c.reach(*hub);
        if (factory.made.size() > 1)
            AttachAll(*hub); // subscribed again on the new connection, as the battle does
        auto const connection = factory.made.back();
        calls.clear();

        hub.reset();
        ASSERT_TRUE(WaitFor([&] { return connection->State() == HubConnectionState::Closed; }));
        Advance(60);
        EXPECT_EQ(calls, std::vector<std::string> {});
        factory.made.clear();
    }
}

TEST_F(HubLifetimeTest, OffTakesOneHandlerOffAndAnEmptyCallbackRemovesTheOneSetBefore)
{
    PveHub hub(factory);
    RunSync(hub.Connect("session"));
    int removed = 0, kept = 0;
    auto const first = hub.On("Init", [&](MsgpackValue const&) { ++removed; });
    hub.On("Init", [&](MsgpackValue const&) { ++kept; });
    hub.Off(first);
    hub.Off(first);
    hub.Off(first + 1000);
    SendInit(0);
    ASSERT_TRUE(WaitFor([&] { return kept == 1; }));
    EXPECT_EQ(removed, 0);

    int closed = 0;
    hub.OnCloseConnection([&](HubConnection&) { ++closed; });
    hub.OnCloseConnection({});
    RunSync(hub.Connection().CloseAsync());
    EXPECT_EQ(closed, 0);
}

TEST_F(HubLifetimeTest, OffReachesAHandlerLeftBehindOnTheConnectionBeforeAForcedReconnect)
{
    PveHub hub(factory);
    RunSync(hub.Connect("session"));
    std::vector<std::size_t> heard; // connection count when each "Init" arrived
    auto const old = hub.On("Init", [&](MsgpackValue const&) { heard.push_back(0); });
    RunSync(hub.ForceReconnect());
    hub.On("Init", [&](MsgpackValue const&) { heard.push_back(1); });
    // The old id names nothing on the new connection: taking it off must leave the new handler.
    hub.Off(old);
    SendInit(1);
    ASSERT_TRUE(WaitFor([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard, (std::vector<std::size_t> { 1 }));
}
