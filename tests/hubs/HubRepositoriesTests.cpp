// EventsRepository and PveSessionRepository over the scripted hub (and HTTP) servers.
#include "api/exceptions/MsgpackSerializationException.h"
#include "core/IPlayerPrefs.h"
#include "hubs/HubTestSupport.h"
#include "hubs/MessagePayloads.h"
#include "hubs/connection/EventsHub.h"
#include "hubs/connection/PveHub.h"
#include "hubs/events/EventsRepository.h"
#include "hubs/session/PveSessionRepository.h"
#include "platform/async/RunSync.h"
#include "platform/net/signalr/client/HubConnectionError.h"

#include <map>

using namespace Data::Repositories;
using namespace Data::SignalRHub;
using namespace Platform::Net;
using Platform::Async::RunSync;
using TestSupport::ScriptedHttpServer;

namespace {

// Checks the two repositories together with real hubs, a scripted hub server and, for battle
// sessions, a scripted HTTP server. The events repository takes its token from the preferences,
// connects, subscribes and passes decoded events to its listeners; the session repository gets a
// token over REST and then connects the hub with it. This in-memory preference store stands in for
// the secure one, and tests fill its map directly. Server messages arrive in order, so a test can
// send a bad message before a good one and wait for the good one to know that the bad one was
// dropped.
class MemoryPrefs final : public Data::IPlayerPrefs {
public:
    std::map<std::string, std::string> values;
    void SetString(std::string const& key, std::string const& value) override { values[key] = value; }
    std::string GetString(std::string const& key) override { return GetString(key, ""); }
    std::string GetString(std::string const& key, std::string const& fallback) override
    {
        auto const it = values.find(key);
        // The fallback is only for an absent key; a stored empty string is returned as it is.
        return it == values.end() ? fallback : it->second;
    }
    void DeleteString(std::string const& key) override { values.erase(key); }
    bool HasKey(std::string const& key) override { return values.count(key) != 0; }
    void DeleteAll() override { values.clear(); }
};

class HubRepositoriesTest : public HubTests::HubServerTest {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp is hidden by this override, so it has to be called explicitly,
        // and before the server is given its answers.
        HubServerTest::SetUp();
        server.OnInvocation([](InvocationMessage const& call) -> std::optional<HubMessage> {
            if (!call.invocationId)
                return std::nullopt;
            // A completion with neither error nor result. Without it the subscribe call and the
            // battle steps would wait for a reply, and RunSync with them.
            return CompletionMessage { {}, *call.invocationId, std::nullopt, std::nullopt };
        });
    }
};

// One balance change in wire order: account id, currency, amount. The amount is text so that a
// test can pass something unparsable.
MsgpackValue::List Change(std::string amount)
{
    return { "0f8fad5b-d9cb-469f-a165-70867728950e", "GEM", std::move(amount) };
}

} // namespace

TEST_F(HubRepositoriesTest, EventsRepositoryConnectsWithTheStoredTokenSubscribesAndFeedsEveryListener)
{
    EventsHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    EventsHub hub(factory);
    MemoryPrefs prefs;
    // "ID" is the key the access token is stored under, and the repository looks it up when it
    // connects.
    prefs.values["ID"] = "stored-access";
    EventsRepository repository(hub, prefs);

    // Listeners subscribe right after starting the connect, before it has finished.
    auto connecting = repository.ConnectAndSubscribe();
    std::vector<std::size_t> profile, altar;
    // Both listeners must stay registered: a second one adds to the first here, while the close
    // callback of the session repository is replaced.
    repository.OnAccountListSumChanged([&](auto const& changes) { profile.push_back(changes.size()); });
    repository.OnAccountListSumChanged([&](auto const& changes) { altar.push_back(changes.size()); });
    RunSync(std::move(connecting));

    EXPECT_EQ(server.Snapshot(0).headers.at("authorization"), "Bearer stored-access");
    // Taking the first received message proves that subscribing is the first thing the repository
    // does on the new connection.
    auto const subscribe = std::get<InvocationMessage>(server.Snapshot(0).received.at(0));
    EXPECT_EQ(subscribe.target, "SubscribeToUserAccounts");
    EXPECT_TRUE(subscribe.arguments.empty());

    auto send = [&](MsgpackValue payload) {
        server.Send(0, InvocationMessage { {}, std::nullopt, "AccountListSumChanged", { payload }, {} });
    };
    // Outer list, then the list of changes: this event holds two changes, so each listener notes
    // 2.
    send(MsgpackValue::List { MsgpackValue::List { Change("10.25"), Change("3") } });
    send(MsgpackValue::List { MsgpackValue::List { Change("not a number") } }); // dropped
    // An event without changes is still delivered, as size 0. It also marks the end: once it has
    // arrived, the unparsable one before it has been handled without reaching a listener.
    send(MsgpackValue::List { MsgpackValue::List {} });
    ASSERT_TRUE(WaitFor([&] { return profile.size() == 2; }));
    EXPECT_EQ(profile, (std::vector<std::size_t> { 2, 0 }));
    EXPECT_EQ(altar, profile);
}

TEST_F(HubRepositoriesTest, EventsRepositoryHandsMaintenanceNoticesOnAndNilAsNoMaintenance)
{
    EventsHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    EventsHub hub(factory);
    MemoryPrefs prefs;
    prefs.values["ID"] = "stored-access";
    EventsRepository repository(hub, prefs);
    auto connecting = repository.ConnectAndSubscribe();
    std::vector<std::optional<Data::Models::EventsHub::MaintenanceModel>> notices;
    repository.MaintenanceChanged([&](auto const& model) { notices.push_back(model); });
    RunSync(std::move(connecting));

    // Wraps the payload as the only argument of the event; a nil payload is therefore one nil
    // argument, not a call without arguments.
    auto send = [&](MsgpackValue payload) {
        server.Send(0, InvocationMessage { {}, std::nullopt, "MaintenanceChanged", { payload }, {} });
    };
    send(MsgpackValue::List { std::int64_t { 638000000000000000 }, std::int64_t { 638000036000000000 }, true });
    // Only two of the three elements are there, so the notice cannot be read and no listener is
    // called.
    send(MsgpackValue::List { 1, 2 }); // malformed: dropped
    send(MsgpackValue()); // the maintenance is over or cancelled
    // Three messages were sent but two notices are expected, the full one and the empty one.
    ASSERT_TRUE(WaitFor([&] { return notices.size() == 2; }));
    ASSERT_TRUE(notices[0].has_value());
    EXPECT_TRUE(notices[0]->IsStarted);
    EXPECT_EQ(notices[0]->NotAfter, 638000036000000000);
    // Nil reaches the listener as an empty optional, which sets it apart from a malformed notice
    // that is not delivered at all.
    EXPECT_FALSE(notices[1].has_value());
}

TEST_F(HubRepositoriesTest, EventsRepositoryReconnectsAndSubscribesAgainAndFailsOnARejectedToken)
{
    EventsHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    EventsHub hub(factory);
    MemoryPrefs prefs;
    prefs.values["ID"] = "a";
    EventsRepository repository(hub, prefs);
    RunSync(repository.ConnectAndSubscribe());
    // After an explicit close the same repository and hub can connect again. The server sees a
    // second connection, number 1, and a subscription has to be sent on it too because the first
    // belonged to the old connection.
    repository.CloseConnection();
    RunSync(repository.ConnectAndSubscribe());
    ASSERT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(std::get<InvocationMessage>(server.Snapshot(1).received.at(0)).target, "SubscribeToUserAccounts");

    // With upgrades refused the connect itself fails, and the caller gets the exception from
    // ConnectAndSubscribe.
    server.RefuseUpgrades(401);
    EXPECT_THROW(RunSync(repository.ConnectAndSubscribe()), HubConnectionError);
}

TEST_F(HubRepositoriesTest, EventsRepositorySubscribesAgainOnEveryAutomaticReconnect)
{
    EventsHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    EventsHub hub(factory);
    MemoryPrefs prefs;
    prefs.values["ID"] = "stored-access";
    EventsRepository repository(hub, prefs);
    auto connecting = repository.ConnectAndSubscribe();
    std::vector<std::size_t> balances;
    repository.OnAccountListSumChanged([&](auto const& changes) { balances.push_back(changes.size()); });
    RunSync(std::move(connecting));

    // True once the given connection exists and its first message is the subscription. The count
    // checks come first because the snapshot needs an existing connection and front() a non-empty
    // list; get_if gives null for a message of another kind, such as a ping.
    auto subscribed = [&](std::size_t connection) {
        if (server.ConnectionCount() <= connection || server.ReceivedCount(connection) == 0)
            return false;
        auto const seen = server.Snapshot(connection);
        auto const first = std::get_if<InvocationMessage>(&seen.received.front());
        return first && first->target == "SubscribeToUserAccounts";
    };
    // The first retry is at once; the second loss comes right after, so its retry waits 5 s.
    server.Drop(0);
    // Waiting for the subscription, and not just for the connection, makes sure the first
    // reconnect was complete before the next drop.
    ASSERT_TRUE(WaitFor([&] { return subscribed(1); }));
    server.Drop(1);
    ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Reconnecting; }));
    Advance(5);
    ASSERT_TRUE(WaitFor([&] { return subscribed(2); }));

    // The listener was added once, before the first connect, and must still hear events on the
    // third connection without being added again.
    server.Send(2,
        InvocationMessage { {}, std::nullopt, "AccountListSumChanged", { MsgpackValue::List { MsgpackValue::List { Change("3") } } }, {} });
    ASSERT_TRUE(WaitFor([&] { return !balances.empty(); }));
    EXPECT_EQ(balances, (std::vector<std::size_t> { 1 }));
}

TEST_F(HubRepositoriesTest, PveSessionStartsOverRestThenConnectsTheHubWithTheToken)
{
    // The start request gets a session id and token; anything else gets the session details, which
    // serves the Find call below.
    ScriptedHttpServer http([](ScriptedHttpServer::Request const& request) {
        if (request.Target == "/api/v1/pve/start")
            return ScriptedHttpServer::Reply::Json(
                R"({"data":{"sessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","token":"pve-token"},"error":null})");
        return ScriptedHttpServer::Reply::Json(
            R"({"data":{"id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","difficulty":"easy"},"error":null})");
    });
    HttpClient client;
    client.SetBaseAddress(http.BaseUrl());
    ApiTests::RecordingResponseHandler handler;
    PveHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    PveHub hub(factory);
    PveSessionRepository repository(client, handler, hub);

    auto const team = Platform::Json::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Start makes the REST request first and then connects the hub with the token from the reply,
    // so the hub server must see "pve-token" although the test never passes it on.
    auto const started = RunSync(repository.Start(team, "easy", 2.5));
    EXPECT_EQ(started.Token, "pve-token");
    EXPECT_EQ(hub.Connection().State(), HubConnectionState::Connected) << "Start returns once the hub is up";
    EXPECT_EQ(server.Snapshot(0).headers.at("x-runeholm-token"), "pve-token");
    auto const requests = http.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The body is compared as text, so field names, their order and the form of the number 2.5 are
    // all fixed by this check.
    EXPECT_EQ(requests[0].Body, R"({"teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","difficulty":"easy","energySum":2.5})");

    auto const found = RunSync(repository.Find(started.SessionId));
    EXPECT_EQ(found.Difficulty, "easy");
    // The scripted reply has no reward field, and that reads as an empty optional and not as an
    // error.
    EXPECT_FALSE(found.Reward.has_value());
    EXPECT_EQ(http.Requests().at(1).Body, R"({"sessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7"})");
}

TEST_F(HubRepositoriesTest, PveSessionStartFailsWhenTheHubRefusesTheSession)
{
    // REST always succeeds here, so the failure can only come from the hub part of Start.
    ScriptedHttpServer http([](auto const&) {
        return ScriptedHttpServer::Reply::Json(R"({"data":{"sessionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","token":"t"},"error":null})");
    });
    HttpClient client;
    client.SetBaseAddress(http.BaseUrl());
    ApiTests::RecordingResponseHandler handler;
    PveHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    PveHub hub(factory);
    PveSessionRepository repository(client, handler, hub);
    // The hub is turned away at the handshake, after the upgrade, and this too must reach the
    // caller of Start as a connection error.
    server.RefuseHandshakes("Invalid token");
    EXPECT_THROW(RunSync(repository.Start(Platform::Json::Guid {}, "easy", 0)), HubConnectionError);
}

TEST_F(HubRepositoriesTest, PveSessionSendsStepsAndDeliversOnlyWellFormedEvents)
{
    ScriptedHttpServer http;
    HttpClient client;
    ApiTests::RecordingResponseHandler handler;
    PveHubConnectionFactory factory { Platform::Async::MainThreadDispatcher::Instance() };
    PveHub hub(factory);
    PveSessionRepository repository(client, handler, hub);

    std::vector<int> turns;
    std::vector<std::string> aborts;
    int closedFirst = 0, closedSecond = 0;
    repository.OnStep([&](Data::Models::PveHub::StepResponseMessage const& step) { turns.push_back(step.Turn); });
    repository.OnAbortConnection([&](auto const& abort) { aborts.push_back(abort.Message); });
    repository.OnCloseConnection([&] { ++closedFirst; });
    repository.OnCloseConnection([&] { ++closedSecond; });
    // The hub is connected directly, without Start, since no REST call is needed. The callbacks
    // were set before any connection existed and must still take effect on this one.
    RunSync(hub.Connect("t"));

    RunSync(repository.MakeStep(1, { 0, 0 }, {}, { { 0, true } }));
    auto const step = std::get<InvocationMessage>(server.Snapshot(0).received.at(0));
    EXPECT_EQ(step.target, "Step");
    // The step is a single argument with four parts in a fixed order: 1, [0, 0], the empty list
    // and [[0, true]]. Empty parts are sent as empty lists, not left out.
    EXPECT_EQ(step.arguments,
        (MsgpackValue::List { MsgpackValue::List {
            1, MsgpackValue::List { 0, 0 }, MsgpackValue::List {}, MsgpackValue::List { MsgpackValue::List { 0, true } } } }));

    auto broken = TestSupport::StepElements();
    // Nil in the first place spoils an otherwise valid step, so this message must be dropped
    // without ending the connection or blocking the next one.
    broken[0] = MsgpackValue();
    server.Send(0, InvocationMessage { {}, std::nullopt, "Step", { MsgpackValue(broken) }, {} });
    server.Send(0, InvocationMessage { {}, std::nullopt, "Step", { MsgpackValue(TestSupport::StepElements()) }, {} });
    server.Send(0, InvocationMessage { {}, std::nullopt, "AbortConnection", { MsgpackValue::List { "Invalid step" } }, {} });
    // The abort was sent last, so once it arrives both steps have been handled and the list of
    // turns is final.
    ASSERT_TRUE(WaitFor([&] { return !aborts.empty(); }));
    // Only the intact step is reported; its turn number, 3, comes from the shared sample elements.
    EXPECT_EQ(turns, (std::vector<int> { 3 }));
    EXPECT_EQ(aborts, (std::vector<std::string> { "Invalid step" }));

    repository.CloseConnection();
    ASSERT_TRUE(WaitFor([&] { return hub.Connection().State() == HubConnectionState::Closed; }));
    // Setting the close callback again replaced the first one, and closing from this side still
    // calls the second, exactly once.
    EXPECT_EQ(closedFirst, 0);
    EXPECT_EQ(closedSecond, 1);
}
