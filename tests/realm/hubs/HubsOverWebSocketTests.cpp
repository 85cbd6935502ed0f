// Both hubs over real WebSockets against a realm front on port 0, with the clock in the test's hand.
#include "TestHubClient.h"
#include "realm/BattleMoves.h"

#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "realm/battle/MatchFinder.h"
#include "realm/http/HttpServer.h"
#include "realm/hubs/HubService.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Realm;
using namespace Realm::Hubs;
using Platform::Net::CloseMessage;
using Platform::Net::CompletionMessage;
using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;

namespace {

// Plays whole client sessions against the events hub and the battle hub through a running HTTP
// server. The fixture starts the server with the hub service attached, and its helpers open
// clients with the right header or start a battle session directly. Server work happens off the
// test's thread, so tests wait for an answer before they move the clock, publish an event or read
// what was booked. Time passes through the manual clock and Service.Tick, which closes steps, ends
// sessions and sends tick events.
struct NotFound : Http::IRequestHandler {
    Http::HttpResponse Handle(const Http::HttpRequest&) override { return { 404, {}, "{}" }; }
    Http::HttpResponse Reject(int status, const std::string&) override { return { status, {}, "{}" }; }
};

struct RecordingSink : IPveOutcomeSink {
    // Guards Booked, since a battle can end while the server handles a frame on another thread.
    std::mutex Mutex;
    std::vector<PveOutcome> Booked;
    void Book(const PveOutcome& outcome) override
    {
        std::lock_guard lock(Mutex);
        Booked.push_back(outcome);
    }
};

// A fighter starts at full health, with CurrentHealth equal to the health in Stats. Enemies are
// made without an asset id.
Battle::Fighter Hero(const char* race, int attack, int health, const char* asset = "")
{
    Battle::Fighter f;
    f.AssetId = asset;
    f.Name = std::string("hero-") + race;
    f.Race = race;
    f.Stats = { 3, attack, health, 2 };
    f.CurrentHealth = health;
    f.Ability = "vengeance";
    f.Rarity = "rare";
    return f;
}

// Builds the argument list of a Step call, with the move as its single argument. Move(2) gives [0,
// [2, 1], [[2, 2]], []].
List Move(int row)
{
    // Drags the crystal at [row, 1] one cell right: legal on any board.
    return List { MsgpackValue(List { 0, List { row, 1 }, List { List { row, 2 } }, List {} }) };
}

// Stands for the REST start: one session it knows by its token, handed out once.
struct OneRestSession : IPveSessionSource {
    std::mutex Mutex;
    int Loads = 0;
    std::optional<PveSessionSpec> Load(const std::string& token) override
    {
        std::lock_guard lock(Mutex);
        // An unknown token yields no session, which the client sees as "Invalid token".
        if (token != "token-from-rest")
            return std::nullopt;
        // Counts successful lookups, so a test can tell a resumed session from one loaded again.
        ++Loads;
        PveSessionSpec spec;
        spec.SessionId = "5d1c3a52-9f0e-4c1b-8a2d-3e4f5a6b7c8d";
        spec.UserId = "player-1";
        spec.Setup = { 5, { Hero("human", 5, 100, "a-1") }, { Hero("undead", 1, 60) } };
        return spec;
    }
};

struct HubsOverWebSocket : ::testing::Test {
    Realm::ManualClock Clock;
    OneRestSession Rest;
    Events::RealmEvents RealmEvents;
    RecordingSink Sink;
    std::vector<std::int64_t> Processed;
    // Built from the members above it, which must therefore stay declared first. The lookup knows
    // two tokens and refuses the rest. The limits of 300 and 30 seconds are those the battle tests
    // count on for a session and a step.
    HubService Service { Clock,
        [](std::string_view token) -> std::optional<std::string> {
            if (token == "token-of-player-1")
                return "player-1";
            if (token == "token-of-player-2")
                return "player-2";
            return std::nullopt;
        },
        Sink, RealmEvents, [this](std::int64_t now) { Processed.push_back(now); },
        // The client time-out has its own tests; here the clock jumps far.
        HubServiceOptions { { std::chrono::seconds(5), std::chrono::hours(1) },
            { std::chrono::seconds(300), std::chrono::seconds(30), std::chrono::seconds(5) }, std::chrono::seconds(5), false,
            std::chrono::milliseconds(250) },
        &Rest };
    NotFound Handler;
    // Declared last, so it is destroyed first, while the service attached to it still exists.
    Http::HttpServer Server { Handler, {} };

    void SetUp() override
    {
        // Attached before the start, so the hub paths are in place when the first connection
        // arrives.
        Service.Attach(Server);
        Server.Start();
    }

    // Opens a new connection on each call. The name does not hide the Events namespace, because a
    // name before :: is looked up among namespaces and types, not functions. The same goes for
    // Battle below.
    TestHubClient Events(const char* token = "token-of-player-1")
    {
        return TestHubClient(Server.Port(), EventsHub::Path, { { "Authorization", std::string("Bearer ") + token } });
    }

    // Starts a session without going through REST and returns the ticket whose token opens the
    // battle connection. The default attacks of 5 and 1 leave the battle running for the tests
    // about time and reconnecting, while 500 against 60 health wins it soon.
    PveSessionTicket Start(int heroAttack = 5, int enemyAttack = 1)
    {
        PveSessionSpec spec;
        spec.UserId = "player-1";
        spec.TeamId = "team-1";
        spec.Difficulty = "easy";
        spec.Setup = { 77,
            { Hero("human", heroAttack, 100, "a-1"), Hero("undead", heroAttack, 100, "a-2"), Hero("animal", heroAttack, 100, "a-3"),
                Hero("magical creatures", heroAttack, 100, "a-4") },
            { Hero("undead", enemyAttack, 60) } };
        // Together with the booked amounts, a win pays 40 * 2 = 80 experience per hero and 25 * 2
        // = 50 paws, and a loss 10 * 2 = 20 experience.
        spec.Rewards = { 40, 10, 25, 2, 0 };
        return Service.Pve().StartSession(spec);
    }

    TestHubClient Battle(const std::string& token) { return TestHubClient(Server.Port(), PveHub::Path, { { "X-Runeholm-Token", token } }); }
};

} // namespace

TEST_F(HubsOverWebSocket, TheEventsHubRefusesUpgradesWithoutAGoodBearerToken)
{
    EXPECT_EQ(TestHubClient::UpgradeStatus(Server.Port(), EventsHub::Path, {}), 401);
    EXPECT_EQ(TestHubClient::UpgradeStatus(Server.Port(), EventsHub::Path, { { "Authorization", "Bearer forged" } }), 401);
    // A good token without the "Bearer " prefix is refused as well.
    EXPECT_EQ(TestHubClient::UpgradeStatus(Server.Port(), EventsHub::Path, { { "Authorization", "token-of-player-1" } }), 401);
    EXPECT_EQ(TestHubClient::UpgradeStatus(Server.Port(), EventsHub::Path, { { "Authorization", "Bearer token-of-player-1" } }), 101);
}

TEST_F(HubsOverWebSocket, ABattleTokenThatIsNotKnownGetsInvalidTokenAndAClose)
{
    for (const char* token : { "", "0123456789abcdef" }) {
        // The upgrade and the hub handshake succeed even with a bad token, or the client's
        // constructor would throw. The refusal comes afterwards as a hub event, unlike the 401 of
        // the events hub.
        auto client = Battle(token);
        EXPECT_EQ(client.NextEvent("AbortConnection"), MsgpackValue(List { "Invalid token" }));
        EXPECT_TRUE(client.WaitClosed());
    }
}

TEST_F(HubsOverWebSocket, SubscribedPlayersHearTheirBalancesTicksAndMaintenance)
{
    auto mine = Events();
    auto theirs = Events("token-of-player-2");
    auto silent = Events(); // connected, never subscribed
    // Waits for each completion before anything is published. Otherwise an event could go out
    // before the subscription stands and be missed.
    for (auto* client : { &mine, &theirs }) {
        client->Invoke("1", "SubscribeToUserAccounts", {});
        auto completion = client->Next();
        ASSERT_TRUE(completion);
        EXPECT_EQ(std::get<CompletionMessage>(*completion), (CompletionMessage { {}, "1", std::nullopt, std::nullopt }));
    }

    // The other player's change goes first on purpose: if it leaked to player 1, it would be the
    // first balance event read there and the comparison would fail.
    RealmEvents.Publish(Events::BalanceChanged { "player-2", "acc-2", "FUR", "3" });
    RealmEvents.Publish(Events::BalanceChanged { "player-1", "acc-1", "FUR", "10.25" });
    EXPECT_EQ(mine.NextEvent("AccountListSumChanged"), MsgpackValue(List { List { List { "acc-1", "FUR", "10.25" } } }));
    EXPECT_EQ(theirs.NextEvent("AccountListSumChanged"), MsgpackValue(List { List { List { "acc-2", "FUR", "3" } } }));

    Clock.AdvanceSeconds(5);
    Service.Tick();
    const std::int64_t now = Clock.NowSeconds();
    // Read without a lock, as Tick runs on this thread and is expected to have called back by the
    // time it returns.
    EXPECT_EQ(Processed, std::vector<std::int64_t> { now });
    EXPECT_EQ(mine.NextEvent("ExpeditionTickProcessed"), MsgpackValue(List { now }));

    RealmEvents.Publish(Events::MaintenanceChanged { Events::MaintenanceChange::Planned, 100, 200, false });
    // A cancelled maintenance reaches clients as nil, not as the zeros passed here.
    RealmEvents.Publish(Events::MaintenanceChanged { Events::MaintenanceChange::Cancelled, 0, 0, false });
    EXPECT_EQ(mine.NextEvent("MaintenanceChanged"), MsgpackValue(List { 100, 200, false }));
    EXPECT_EQ(mine.NextEvent("MaintenanceChanged"), MsgpackValue());

    // The unsubscribed connection only ever saw pings; an unknown method is refused by name.
    silent.Invoke("7", "Nonsense", {});
    // The client skips pings, so getting the completion first shows that no balance, tick or
    // maintenance event was waiting. Such an event would make std::get throw.
    auto refusal = silent.Next();
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(std::get<CompletionMessage>(*refusal).error.has_value());
}

TEST_F(HubsOverWebSocket, AWholeBattleRunsFromInitToResultAndBooksTheReward)
{
    const auto ticket = Start(500);
    auto client = Battle(ticket.Token);
    const MsgpackValue init = client.NextEvent("Init");
    const List& fields = init.AsList();
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[0].AsText(), ticket.SessionId);
    EXPECT_EQ(fields[2].AsList()[0].AsList().size(), 5u); // rows
    EXPECT_EQ(fields[2].AsList()[0].AsList()[0].AsList().size(), 6u); // columns
    EXPECT_EQ(fields[3].AsList().size(), 4u);
    EXPECT_EQ(fields[4].AsList().size(), 1u);
    EXPECT_EQ(fields[5].AsInt64(), 300);
    EXPECT_EQ(fields[6].AsInt64(), 30);
    EXPECT_EQ(fields[7].AsList().size(), 5u);
    EXPECT_EQ(fields[8].AsInt64(), 25);
    EXPECT_TRUE(fields[9].AsList().empty());
    // Time left in the session, in milliseconds: all 300 seconds, since the clock has not moved.
    EXPECT_EQ(fields[11].AsList()[0].AsInt64(), 300'000);

    std::optional<std::string> result;
    // The test follows the board as a client would, because the next move is chosen from it.
    Battle::Board board = BoardOf(fields[2]);
    // The cap of 40 turns keeps a battle that never ends from looping forever. The result then
    // stays empty and the comparison with "win" fails.
    for (int turn = 0; turn < 40 && !result; ++turn) {
        client.Invoke(std::to_string(turn), "Step", MatchingMove(board, Move(0)));
        const List step = client.NextEvent("Step").AsList();
        // The last stage of a step carries the board as the step leaves it.
        board = BoardOf(step[2].AsList().back().AsList()[0]);
        ASSERT_EQ(step.size(), 9u);
        EXPECT_EQ(step[0].AsInt64(), turn + 1);
        EXPECT_FALSE(step[2].AsList().empty()) << "every step carries at least one stage";
        // This field is false for a step the player made and true for one the realm closed.
        EXPECT_FALSE(step[8].AsBoolean());
        // Nil while the battle goes on, the outcome once it is decided.
        if (!step[4].IsNil())
            result = step[4].AsText();
    }
    EXPECT_EQ(result, "win");
    std::lock_guard lock(Sink.Mutex);
    ASSERT_EQ(Sink.Booked.size(), 1u);
    const PveOutcome& booked = Sink.Booked[0];
    EXPECT_EQ(booked.SessionId, ticket.SessionId);
    EXPECT_EQ(booked.Result, "win");
    EXPECT_EQ(booked.HeroAssetIds, (std::vector<std::string> { "a-1", "a-2", "a-3", "a-4" }));
    EXPECT_DOUBLE_EQ(booked.Reward.ExperiencePerHero, 80);
    EXPECT_DOUBLE_EQ(booked.Reward.Paws, 50);
    // A finished battle must not stay among the live sessions.
    EXPECT_EQ(Service.Pve().LiveSessions(), 0u);
}

TEST_F(HubsOverWebSocket, ASilentStepIsClosedByTheRealmAndTheSessionEndsWhenItsTimeIsUp)
{
    const auto ticket = Start();
    auto client = Battle(ticket.Token);
    client.NextEvent("Init");
    Clock.AdvanceSeconds(29);
    Service.Tick();
    // Brings the step to its limit of 30 seconds, so this second Tick is the one that closes it.
    Clock.AdvanceSeconds(1);
    Service.Tick();
    const List step = client.NextEvent("Step").AsList();
    EXPECT_TRUE(step[8].AsBoolean());
    EXPECT_EQ(step[2].AsList().size(), 1u);
    EXPECT_TRUE(step[4].IsNil());

    // 330 seconds have now passed since the start, beyond the 300 a session may last. Running out
    // of time is booked as a loss.
    Clock.AdvanceSeconds(300);
    Service.Tick();
    EXPECT_EQ(client.NextEvent("AbortConnection"), MsgpackValue(List { "Session timed out" }));
    EXPECT_TRUE(client.WaitClosed());
    std::lock_guard lock(Sink.Mutex);
    ASSERT_EQ(Sink.Booked.size(), 1u);
    EXPECT_EQ(Sink.Booked[0].Result, "lose");
}

TEST_F(HubsOverWebSocket, ReconnectingWithTheSameTokenGetsAFreshInitOfTheRunningSession)
{
    const auto ticket = Start();
    auto first = Battle(ticket.Token);
    first.NextEvent("Init");
    first.Invoke("1", "Step", Move(2));
    // The step must be read before the clock moves, or the server might handle it after the jump
    // and the remaining times below would differ.
    const List step = first.NextEvent("Step").AsList();
    Clock.AdvanceSeconds(12);

    auto second = Battle(ticket.Token);
    const List init = second.NextEvent("Init").AsList();
    EXPECT_TRUE(first.WaitClosed()) << "the older connection should give way";
    // The new Init carries the steps played so far, here the very step the first connection
    // received.
    ASSERT_EQ(init[9].AsList().size(), 1u);
    EXPECT_EQ(init[9].AsList()[0], MsgpackValue(step));
    // A reconnecting client must get the current board, not the one the battle began with.
    const MsgpackValue lastBoard = step[2].AsList().back().AsList()[0];
    EXPECT_EQ(init[2], lastBoard);
    // Twelve seconds are gone from both limits: 30 - 12 = 18 for the step and 300 - 12 = 288 for
    // the session, in milliseconds.
    EXPECT_EQ(init[11].AsList()[1].AsInt64(), 18'000);
    EXPECT_EQ(init[11].AsList()[0].AsInt64(), 288'000);

    second.Invoke("2", "Step", Move(3));
    // Numbering goes on from the step made over the first connection.
    EXPECT_EQ(second.NextEvent("Step").AsList()[0].AsInt64(), 2);
}

TEST_F(HubsOverWebSocket, AnIllegalStepEndsTheSessionAsLost)
{
    const auto ticket = Start();
    auto client = Battle(ticket.Token);
    client.NextEvent("Init");
    // Drags from [0, 0] to [1, 1], a diagonal neighbour, which the realm does not accept.
    client.Invoke("1", "Step", List { MsgpackValue(List { 0, List { 0, 0 }, List { List { 1, 1 } }, List {} }) });
    EXPECT_EQ(client.NextEvent("AbortConnection"), MsgpackValue(List { "Invalid step" }));
    EXPECT_TRUE(client.WaitClosed());
    {
        // The inner block frees the lock before the test talks to the server again.
        std::lock_guard lock(Sink.Mutex);
        ASSERT_EQ(Sink.Booked.size(), 1u);
        EXPECT_EQ(Sink.Booked[0].Result, "lose");
        EXPECT_DOUBLE_EQ(Sink.Booked[0].Reward.ExperiencePerHero, 20);
    }
    // The token dies with its session, so it cannot be used to resume or replay a lost battle.
    auto again = Battle(ticket.Token);
    EXPECT_EQ(again.NextEvent("AbortConnection"), MsgpackValue(List { "Invalid token" }));
}

TEST_F(HubsOverWebSocket, AMalformedFrameClosesOnlyItsOwnConnection)
{
    auto broken = Events();
    // Opened before the bad frame goes out, to show that a connection already standing survives
    // it. The late one below shows that the server still takes new ones.
    auto healthy = Events();
    broken.SendRaw({ 0x04, 0xc1, 0xc1, 0xc1, 0xc1 });
    auto close = broken.Next();
    ASSERT_TRUE(close);
    EXPECT_TRUE(std::get<CloseMessage>(*close).error.has_value());
    EXPECT_TRUE(broken.WaitClosed());

    healthy.Invoke("1", "SubscribeToUserAccounts", {});
    auto completion = healthy.Next();
    ASSERT_TRUE(completion);
    EXPECT_FALSE(std::get<CompletionMessage>(*completion).error.has_value());
    auto late = Events();
    late.Invoke("1", "SubscribeToUserAccounts", {});
    EXPECT_TRUE(late.Next().has_value());
}

TEST_F(HubsOverWebSocket, ASessionStartedOverRestIsFoundByItsTokenOnceAndKeptWhileItRuns)
{
    auto first = Battle("token-from-rest");
    EXPECT_EQ(first.NextEvent("Init").AsList()[0].AsText(), "5d1c3a52-9f0e-4c1b-8a2d-3e4f5a6b7c8d");
    first.Invoke("1", "Step", Move(1));
    // Waits until the step has been played, so that the second Init is sure to contain it.
    first.NextEvent("Step");
    auto again = Battle("token-from-rest");
    EXPECT_EQ(again.NextEvent("Init").AsList()[9].AsList().size(), 1u) << "the running session, not a new one";
    std::lock_guard lock(Rest.Mutex);
    // The second connection found the running session by its token without asking the source
    // again.
    EXPECT_EQ(Rest.Loads, 1);
}
