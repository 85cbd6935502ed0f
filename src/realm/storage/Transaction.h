// Transaction: the one SQLite transaction of a request; parameterised statements and raised events.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/storage/Connection.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Realm::Storage {

// Rows of one query. It holds the connection's cached statement for that SQL text, so a query
// must be read to its end (or dropped) before the same SQL text runs again.
class Rows {
public:
    explicit Rows(Statement& statement)
        : _statement(&statement)
    {
    }
    Rows(Rows&& other) noexcept
        : _statement(std::exchange(other._statement, nullptr))
    {
    }
    Rows& operator=(Rows&&) = delete;
    ~Rows()
    {
        if (_statement)
            _statement->Reset();
    }
    bool Next() { return _statement->Step(); }
    Statement const& operator*() const { return *_statement; }
    Statement const* operator->() const { return _statement; }

private:
    Statement* _statement;
};

class Transaction {
public:
    Transaction(Connection& connection, bool writable, std::uint64_t generation = 0)
        : _connection(connection)
        , _writable(writable)
        , _generation(generation)
    {
    }

    // Runs a statement with its values bound to ?1, ?2, ...; returns the number of rows changed.
    template<class... Args> int Execute(std::string_view sql, Args const&... args)
    {
        Statement& statement = Bound(sql, args...);
        while (statement.Step()) { }
        statement.Reset();
        return _connection.Changes();
    }

    template<class... Args> Rows Query(std::string_view sql, Args const&... args) { return Rows(Bound(sql, args...)); }

    // A schema script of several statements, without parameters.
    void ExecuteScript(std::string_view sql) { _connection.Exec(sql); }

    std::int64_t LastInsertRowId() const { return _connection.LastInsertRowId(); }
    bool Writable() const { return _writable; }
    // The number of writes this process had committed when the transaction began: answers
    // derived from the state can be cached under it and are valid while it has not moved.
    std::uint64_t Generation() const { return _generation; }

    // Delivered to the realm's listeners once this transaction has committed; dropped on rollback.
    void Raise(Events::RealmEvent event) { _events.push_back(std::move(event)); }
    std::vector<Events::RealmEvent> TakeEvents() { return std::move(_events); }

private:
    template<class... Args> Statement& Bound(std::string_view sql, Args const&... args)
    {
        Statement& statement = _connection.Prepare(sql);
        int index = 1;
        (statement.Bind(index++, args), ...);
        return statement;
    }

    Connection& _connection;
    bool _writable;
    std::uint64_t _generation;
    std::vector<Events::RealmEvent> _events;
};

} // namespace Realm::Storage
