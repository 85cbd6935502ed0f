// Database: the realm's SQLite file (WAL), its migrations and its transactions.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/storage/Connection.h"
#include "realm/storage/Migration.h"
#include "realm/storage/Transaction.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace Realm::Storage {

// Thread-safe. Each Read or Write runs its function inside one transaction on a pooled
// connection: Read in a deferred transaction (a consistent snapshot, many at once), Write in an
// immediate one taken under the realm's single writer lock, so a check-then-spend inside a Write
// cannot interleave with another. An exception rolls back and passes on; after a commit the
// events raised inside are published, outside the lock.
class Database {
public:
    Database(std::string path, Events::RealmEvents& events);
    ~Database();

    void Migrate(std::vector<Migration> const& migrations);

    template<class F> auto Read(F&& work) { return Run(false, std::forward<F>(work)); }
    template<class F> auto Write(F&& work) { return Run(true, std::forward<F>(work)); }

    std::string const& Path() const { return _path; }
    Events::RealmEvents& Events() { return _events; }

private:
    class Lease {
    public:
        Lease(Database& db, std::unique_ptr<Connection> connection)
            : _db(db)
            , _connection(std::move(connection))
        {
        }
        ~Lease() { _db.Release(std::move(_connection)); }
        Connection& operator*() { return *_connection; }

    private:
        Database& _db;
        std::unique_ptr<Connection> _connection;
    };

    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);
    void Publish(std::vector<Events::RealmEvent> events);

    template<class F> auto Run(bool writable, F&& work)
    {
        using Result = std::invoke_result_t<F&, Transaction&>;
        std::vector<Events::RealmEvent> events;
        auto finish = [&](auto&& produce) -> Result {
            Lease lease(*this, Acquire());
            std::unique_lock<std::mutex> lock(_writer, std::defer_lock);
            if (writable)
                lock.lock();
            Connection& connection = *lease;
            std::uint64_t generation = _generation.load();
            connection.Exec(writable ? "BEGIN IMMEDIATE" : "BEGIN");
            Transaction transaction(connection, writable, generation);
            try {
                if constexpr (std::is_void_v<Result>) {
                    produce(transaction);
                    connection.Exec("COMMIT");
                    if (writable)
                        ++_generation;
                    events = transaction.TakeEvents();
                } else {
                    Result result = produce(transaction);
                    connection.Exec("COMMIT");
                    if (writable)
                        ++_generation;
                    events = transaction.TakeEvents();
                    return result;
                }
            } catch (...) {
                try {
                    connection.Exec("ROLLBACK");
                } catch (...) {
                }
                throw;
            }
        };
        if constexpr (std::is_void_v<Result>) {
            finish(work);
            Publish(std::move(events));
        } else {
            Result result = finish(work);
            Publish(std::move(events));
            return result;
        }
    }

    std::string _path;
    Events::RealmEvents& _events;
    std::mutex _writer;
    std::atomic<std::uint64_t> _generation { 0 };
    std::mutex _poolMutex;
    std::vector<std::unique_ptr<Connection>> _pool;
};

} // namespace Realm::Storage
