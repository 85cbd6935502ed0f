// Connection: opening SQLite in WAL mode and caching statements.
#include "realm/storage/Connection.h"
#include "realm/storage/StorageError.h"

#include <sqlite3.h>

namespace Realm::Storage {

Connection::Connection(std::string const& path)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw StorageError("open " + path, message);
    }
    sqlite3_extended_result_codes(_db, 1);
    // SQLite falls back to reading alone when it may not write; the realm needs both or nothing.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        sqlite3_close(_db);
        _db = nullptr;
        throw StorageError("open " + path, "the file is read-only");
    }
    // Writers are serialised by the Database; the timeout only covers other processes (admin).
    sqlite3_busy_timeout(_db, 5000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        // No destructor runs for a constructor that throws: the handle is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    _statements.clear();
    sqlite3_close(_db);
}

void Connection::Exec(std::string_view sql)
{
    char* error = nullptr;
    std::string text(sql);
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        throw StorageError("exec \"" + text.substr(0, 80) + "\"", message);
    }
}

Statement& Connection::Prepare(std::string_view sql)
{
    auto found = _statements.find(std::string(sql));
    if (found == _statements.end())
        found = _statements.emplace(std::string(sql), std::make_unique<Statement>(_db, sql)).first;
    found->second->Reset();
    return *found->second;
}

std::int64_t Connection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(_db);
}
int Connection::Changes() const
{
    return sqlite3_changes(_db);
}

} // namespace Realm::Storage
