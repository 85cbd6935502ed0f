// Database: connection pool, migrations and event publication.
#include "realm/storage/Database.h"

namespace Realm::Storage {

// Idle connections wait in a pool guarded by its own mutex; a transaction takes one out and its
// lease puts it back. Migrations run through the same Write path as other changes, each in its own
// transaction.
Database::Database(std::string path, Events::RealmEvents& events)
    : _path(std::move(path))
    , _events(events)
{
    // Opening one connection up front surfaces a bad path at start-up, not at the first request.
    Release(Acquire());
}

Database::~Database() = default;

std::unique_ptr<Connection> Database::Acquire()
{
    {
        std::lock_guard lock(_poolMutex);
        if (!_pool.empty()) {
            auto connection = std::move(_pool.back());
            _pool.pop_back();
            return connection;
        }
    }
    // Opened outside the pool lock, so a slow open does not hold up other threads. The pool has no
    // upper limit.
    return std::make_unique<Connection>(_path);
}

void Database::Release(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(_poolMutex);
    _pool.push_back(std::move(connection));
}

void Database::Publish(std::vector<Events::RealmEvent> events)
{
    // Run calls this after the connection and writer lock are released, so a listener can start
    // its own transaction.
    for (auto const& event : events)
        _events.Publish(event);
}

void Database::Migrate(std::vector<Migration> const& migrations)
{
    Write([&](Transaction& tx) {
        tx.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY, applied_utc INTEGER NOT NULL)");
    });
    for (auto const& migration : migrations) {
        Write([&](Transaction& tx) {
            auto done = tx.Query("SELECT 1 FROM schema_migrations WHERE name = ?1", migration.name);
            if (done.Next())
                return;
            // Script and record share one transaction: if either fails both roll back, and the
            // migration is tried again next time.
            tx.ExecuteScript(migration.sql);
            tx.Execute("INSERT INTO schema_migrations (name, applied_utc) VALUES (?1, strftime('%s','now'))", migration.name);
        });
    }
}

} // namespace Realm::Storage
