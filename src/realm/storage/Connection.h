// Connection: one SQLite connection with its cache of prepared statements.
#pragma once

#include "realm/storage/Statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace Realm::Storage {

// Used by one thread at a time (the Database hands connections out one per transaction).
class Connection {
public:
    explicit Connection(std::string const& path);
    ~Connection();
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    // Runs statements without parameters (schema scripts, BEGIN/COMMIT).
    void Exec(std::string_view sql);
    // The cached statement for this text, reset and ready to bind.
    Statement& Prepare(std::string_view sql);
    std::int64_t LastInsertRowId() const;
    int Changes() const;

private:
    sqlite3* _db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> _statements;
};

} // namespace Realm::Storage
