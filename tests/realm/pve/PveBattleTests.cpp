// A battle on a whole realm: the REST start spends energy (heard on the events hub), the battle hub
// plays the session to its end, and "/api/v1/pve/find" returns the reward that was booked.
#include "realm/BattleMoves.h"
#include "realm/RealmFixture.h"
#include "realm/hubs/TestHubClient.h"
#include "realm/hubs/RealmHubs.h"

#include <gtest/gtest.h>

using Platform::Net::CompletionMessage;
using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;
using nlohmann::json;

namespace {

// Plays one battle from start to reward over real HTTP and WebSocket connections to the fixture's
// realm. The REST start spends energy and returns a token, the token opens the battle hub, and the
// test answers each board with a move until a step carries a result. A second hub connection,
// opened first, hears the account changes. The outcome is not fixed, so the reward checks branch
// on it.
class PveBattle : public RealmFixture {
protected:
    void BeforeStart() override
    {
        Realm::Hubs::HubServiceOptions options;
        // No tick thread is run; the test moves the battle on by its own Step calls.
        options.RunTickThread = false;
        hubs = std::make_unique<Realm::Hubs::RealmHubs>(*realm, options);
    }
    void TearDown() override
    {
        // The realm stops first, then the hubs built on it go, and the fixture's own teardown
        // comes last.
        realm->Stop();
        hubs.reset();
        RealmFixture::TearDown();
    }

    std::unique_ptr<Realm::Hubs::RealmHubs> hubs;
};

} // namespace

TEST_F(PveBattle, FromTheRestStartThroughTheHubToTheBookedReward)
{
    // Opened before the battle starts, so that the energy event cannot be missed.
    auto events = TestHubClient(realm->Port(), "/api/v1/events-hub", { { "Authorization", "Bearer " + Demo() } });
    events.Invoke("1", "SubscribeToUserAccounts", {});
    // Waits for the hub's first message after subscribing before any energy is spent.
    ASSERT_TRUE(events.Next().has_value());

    std::string team = Call("/api/v1/teams/list", Demo()).Data()[0]["teamId"];
    json multiplier = Call("/api/v1/pve/list-multipliers", Demo()).Data()["multipliers"][0];
    // Read before the start, as the base for the expected balance: with 50 held and a sum of 5,
    // the event has to say 45.
    double energy = Balance("ENR", Demo());
    auto started
        = Call("/api/v1/pve/start", json { { "teamId", team }, { "difficulty", "easy" }, { "energySum", multiplier["sum"] } }, Demo());
    ASSERT_TRUE(started.body["error"].is_null()) << started.body;
    // The event's first argument is a list of lists; in the first account entry, field 1 is the
    // currency and field 2 the new balance as text.
    const List spent = events.NextEvent("AccountListSumChanged").AsList();
    EXPECT_EQ(spent[0].AsList()[0].AsList()[1].AsText(), "ENR");
    EXPECT_DOUBLE_EQ(std::stod(spent[0].AsList()[0].AsList()[2].AsText()), energy - multiplier["sum"].get<double>());

    const std::string token = started.Data()["token"];
    auto battle = TestHubClient(realm->Port(), "/api/v1/pve-hub", { { "X-Runeholm-Token", token } });
    const List init = battle.NextEvent("Init").AsList();
    EXPECT_EQ(init[0].AsText(), started.Data()["sessionId"].get<std::string>());
    const std::size_t teamSize = Call("/api/v1/teams/list", Demo()).Data()[0]["assetIds"].size();
    // BoardOf reads init[2] below and init[4] must hold three entries, so the positions in this
    // list are part of what is tested.
    ASSERT_EQ(init[3].AsList().size(), teamSize);
    EXPECT_EQ(init[4].AsList().size(), 3u);

    std::optional<std::string> result;
    auto board = BoardOf(init[2]);
    // The limit of 300 turns makes a battle that never ends fail the check below instead of
    // looping on.
    for (int turn = 0; turn < 300 && !result; ++turn) {
        battle.Invoke(
            std::to_string(turn), "Step", MatchingMove(board, List { MsgpackValue(List { 0, List { 0, 0 }, List {}, List {} }) }));
        // NextEvent skips other messages, so a completion for the numbered call may come before
        // the event without harm.
        const List step = battle.NextEvent("Step").AsList();
        // One step can carry several entries; the last one holds the board the next move must be
        // chosen from.
        board = BoardOf(step[2].AsList().back().AsList()[0]);
        // Field 4 stays nil until the battle is decided, then holds the result, such as "win".
        if (!step[4].IsNil())
            result = step[4].AsText();
    }
    ASSERT_TRUE(result.has_value()) << "the battle did not end";

    auto found = Call("/api/v1/pve/find", json { { "sessionId", started.Data()["sessionId"] } }, Demo());
    const json reward = found.Data()["reward"];
    ASSERT_TRUE(reward.is_object()) << found.body;
    EXPECT_EQ(reward["assetSums"].size(), teamSize);
    for (auto const& sum : reward["assetSums"])
        EXPECT_EQ(sum["sum"]["currency"], "EXP");
    if (*result == "win") {
        ASSERT_EQ(reward["userSums"].size(), 1u);
        EXPECT_EQ(reward["userSums"][0]["currency"], "PVE");
        // A win is booked as a balance change too, so the first connection hears a second event,
        // this time for PVE.
        const List paws = events.NextEvent("AccountListSumChanged").AsList();
        EXPECT_EQ(paws[0].AsList()[0].AsList()[1].AsText(), "PVE");
    } else {
        EXPECT_TRUE(reward["userSums"].empty());
    }

    // The session is over: its token opens nothing any more.
    auto again = TestHubClient(realm->Port(), "/api/v1/pve-hub", { { "X-Runeholm-Token", token } });
    EXPECT_EQ(again.NextEvent("AbortConnection"), MsgpackValue(List { "Invalid token" }));
}
