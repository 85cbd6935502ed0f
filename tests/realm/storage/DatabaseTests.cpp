// The storage layer: migrations once, commit and rollback, events after commit, serialised writers.
#include "realm/storage/Database.h"
#include "realm/storage/StorageError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace Realm;
using namespace Realm::Storage;

namespace {

// Exercises the database layer on a real file: scripts run once each, a write either commits and
// delivers its events or leaves no trace, and parallel writers do not overwrite one another. The
// fixture opens a migrated database with one counter row "a" at 0, and the tests change it through
// Write and look at it through Read. The listener keeps what it receives, so a test can compare
// delivered events with stored values.
struct RecordingListener : Events::IRealmEventListener {
    void OnBalanceChanged(Events::BalanceChanged const& event) override { balances.push_back(event); }
    void OnMaintenanceChanged(Events::MaintenanceChanged const& event) override { maintenance.push_back(event); }
    std::vector<Events::BalanceChanged> balances;
    std::vector<Events::MaintenanceChanged> maintenance;
};

struct Storage : ::testing::Test {
    // Process id and test name together give each test its own file, even when several test
    // programs run at once.
    std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("realm-db-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    // Declared before the database, which is constructed with it, so it is also destroyed after
    // it.
    Events::RealmEvents events;
    std::unique_ptr<Database> db;
    std::vector<Migration> migrations {
        { "test-0001", "CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);" },
        { "test-0002", "INSERT INTO counters VALUES ('a', 0);" },
    };

    void SetUp() override
    {
        // An aborted earlier run with the same process id may have left files that would count as
        // already migrated.
        Cleanup();
        db = std::make_unique<Database>(path.string(), events);
        db->Migrate(migrations);
    }
    void TearDown() override
    {
        // Closes the database before its files are deleted.
        db.reset();
        Cleanup();
    }
    void Cleanup()
    {
        for (char const* suffix : { "", "-wal", "-shm" })
            std::filesystem::remove(path.string() + suffix);
    }
    // Returns -1 when the row is missing, which keeps a lost row apart from a counter at 0.
    std::int64_t Counter()
    {
        return db->Read([](Transaction& tx) {
            auto rows = tx.Query("SELECT value FROM counters WHERE name = ?1", "a");
            return rows.Next() ? rows->Int64(0) : -1;
        });
    }
};

} // namespace

TEST_F(Storage, MigrationsRunOnceAcrossReopeningAndAddLaterScripts)
{
    db.reset();
    db = std::make_unique<Database>(path.string(), events);
    migrations.push_back({ "test-0003", "UPDATE counters SET value = value + 10;" });
    // The reopened file already holds the first two scripts; running test-0001 again would fail on
    // the existing table. The second call must add nothing: 0 + 10 stays 10, where a repeat would
    // give 20.
    db->Migrate(migrations);
    db->Migrate(migrations);
    EXPECT_EQ(Counter(), 10);
    auto mode = db->Read([](Transaction& tx) {
        auto rows = tx.Query("PRAGMA journal_mode");
        rows.Next();
        return rows->Text(0);
    });
    EXPECT_EQ(mode, "wal");
}

TEST_F(Storage, AFailedWriteRollsBackAndRaisesNothing)
{
    RecordingListener listener;
    auto subscription = events.Subscribe(listener);
    // The exception comes after both the update and the raised event, so each has to be undone or
    // dropped. It must also reach the caller with its own type.
    EXPECT_THROW(db->Write([](Transaction& tx) {
        tx.Execute("UPDATE counters SET value = ?1 WHERE name = ?2", 5, "a");
        tx.Raise(Events::BalanceChanged { "u", "acc", "FUR", "5" });
        throw std::runtime_error("refused");
    }),
        std::runtime_error);
    EXPECT_EQ(Counter(), 0);
    EXPECT_TRUE(listener.balances.empty());

    // The same steps without the exception. The listener ends with exactly one event, so the "5"
    // from the failed write was not merely delayed.
    db->Write([](Transaction& tx) {
        tx.Execute("UPDATE counters SET value = ?1 WHERE name = ?2", 7, "a");
        tx.Raise(Events::BalanceChanged { "u", "acc", "FUR", "7" });
    });
    EXPECT_EQ(Counter(), 7);
    ASSERT_EQ(listener.balances.size(), 1u);
    EXPECT_EQ(listener.balances[0].amount, "7");
}

TEST_F(Storage, ParametersAreBoundNotSpliced)
{
    // Spliced into the SQL, the quote would end the literal and the rest would run as a statement.
    // Bound, the whole text is just a name.
    std::string hostile = "a'; DROP TABLE counters; --";
    db->Write([&](Transaction& tx) { tx.Execute("INSERT INTO counters VALUES (?1, ?2)", hostile, 1); });
    auto value = db->Read([&](Transaction& tx) {
        auto rows = tx.Query("SELECT value FROM counters WHERE name = ?1", hostile);
        return rows.Next() ? rows->Int64(0) : -1;
    });
    EXPECT_EQ(value, 1);
    // Reading "a" shows both that the table still exists and that its row was not touched.
    EXPECT_EQ(Counter(), 0);
    EXPECT_THROW(db->Read([](Transaction& tx) { tx.Execute("SELECT * FROM nowhere"); }), StorageError);
}

TEST_F(Storage, ConcurrentReadModifyWritesLoseNoUpdate)
{
    std::vector<std::thread> threads;
    // 8 threads of 25 increments each make 200. If two writers could both read 4, both would store
    // 5 and the total would fall short.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 25; ++i)
                db->Write([](Transaction& tx) {
                    // The inner block ends the query before the update runs on the same
                    // transaction.
                    std::int64_t value = 0;
                    {
                        auto rows = tx.Query("SELECT value FROM counters WHERE name = 'a'");
                        rows.Next();
                        value = rows->Int64(0);
                    }
                    tx.Execute("UPDATE counters SET value = ?1 WHERE name = 'a'", value + 1);
                });
        });
    // All writers have to finish before the count is read and before the fixture they use goes
    // away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Counter(), 200);
}
