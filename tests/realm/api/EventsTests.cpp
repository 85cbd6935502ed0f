// What the realm tells its listeners after a commit: balances from purchases, and events the
// admin command committed from another process, relayed through the outbox.
#include "realm/RealmFixture.h"

#include "realm/game/Ledger.h"
#include "realm/game/Maintenance.h"
#include "realm/game/Outbox.h"

#include <mutex>

using nlohmann::json;

namespace {
struct Recorder : Realm::Events::IRealmEventListener {
    void OnBalanceChanged(Realm::Events::BalanceChanged const& event) override
    {
        std::lock_guard lock(mutex);
        balances.push_back(event);
    }
    void OnMaintenanceChanged(Realm::Events::MaintenanceChanged const& event) override
    {
        std::lock_guard lock(mutex);
        maintenance.push_back(event);
    }
    std::mutex mutex;
    std::vector<Realm::Events::BalanceChanged> balances;
    std::vector<Realm::Events::MaintenanceChanged> maintenance;
};
} // namespace

using Events = RealmFixture;

TEST_F(Events, APurchaseAnnouncesEveryChangedBalanceAndARefusalNothing)
{
    std::string token = Demo();
    json pack = Call("/api/v1/packages/get-page", json { { "take", 10 }, { "filter", { { "categoryId", "buy-energy" } } } }, token)
                    .Data()["values"][0];
    Recorder recorder;
    auto subscription = realm->Events().Subscribe(recorder);
    ASSERT_TRUE(Call("/api/v1/packages/buy", json { { "packageId", pack["id"] }, { "heroes", nullptr } }, token).body["error"].is_null());
    ASSERT_EQ(recorder.balances.size(), 2u);
    EXPECT_EQ(recorder.balances[0].currency, "FUR");
    EXPECT_EQ(recorder.balances[0].amount, "4900");
    EXPECT_EQ(recorder.balances[1].currency, "ENR");
    EXPECT_EQ(recorder.balances[1].amount, "110");
    EXPECT_EQ(recorder.balances[0].userId, DemoUserId());
    EXPECT_EQ(recorder.balances[0].accountId, Call("/api/v1/users/get-me", token).Data()["accounts"]["accountId"]);

    recorder.balances.clear();
    EXPECT_EQ(Call("/api/v1/heroes/create-asset-on-altar", json { { "rarity", "legendary" } }, token).ErrorCode(), "insufficient_funds");
    EXPECT_TRUE(recorder.balances.empty());
}

TEST_F(Events, ChangesCommittedByAnotherProcessReachTheRealmThroughTheOutbox)
{
    std::string user = DemoUserId();
    Recorder recorder;
    auto subscription = realm->Events().Subscribe(recorder);
    {
        // What the admin command does: its own connection to the file, events into the outbox.
        Realm::Events::RealmEvents adminEvents;
        Realm::Storage::Database admin(databasePath.string(), adminEvents);
        Realm::Game::OutboxWriter outbox(admin);
        admin.Write([&](Realm::Storage::Transaction& tx) {
            Realm::Game::Ledger::Credit(tx, user, Realm::Game::AccountKind::Main, "GEM", Realm::Amount::Whole(5));
        });
        admin.Write([&](Realm::Storage::Transaction& tx) {
            Realm::Game::Maintenance::Plan(tx, clock.NowSeconds() + 60, clock.NowSeconds() + 600);
        });
    }
    EXPECT_TRUE(recorder.balances.empty());
    EXPECT_EQ(Realm::Game::Outbox::Relay(realm->Database()), 2);
    ASSERT_EQ(recorder.balances.size(), 1u);
    EXPECT_EQ(recorder.balances[0].amount, "55");
    ASSERT_EQ(recorder.maintenance.size(), 1u);
    EXPECT_EQ(recorder.maintenance[0].change, Realm::Events::MaintenanceChange::Planned);
    EXPECT_EQ(recorder.maintenance[0].notBefore, Realm::SecondsToTicks(clock.NowSeconds() + 60));
    EXPECT_EQ(Realm::Game::Outbox::Relay(realm->Database()), 0) << "each event is relayed once";
}
