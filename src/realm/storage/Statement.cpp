// Statement: SQLite prepared statements.
#include "realm/storage/Statement.h"
#include "realm/storage/StorageError.h"

#include <sqlite3.h>

namespace Realm::Storage {

// Compiles one SQL text and keeps it for repeated use: bind the parameters, step through the rows,
// read columns while a row is current, then reset. Failed binds and steps become StorageError
// carrying the SQL text. The column readers do no such check and rely on the last Step having
// returned true.
Statement::Statement(sqlite3* db, std::string_view sql)
    : _db(db)
    , _sql(sql)
{
    // The length is passed because a string_view need not end in a null. With no tail pointer,
    // text after the first statement is not reported.
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_statement, nullptr);
    if (rc != SQLITE_OK)
        throw StorageError("prepare \"" + _sql + "\"", sqlite3_errmsg(db));
}

Statement::~Statement()
{
    sqlite3_finalize(_statement);
}

void Statement::Check(int rc, char const* step) const
{
    if (rc != SQLITE_OK)
        throw StorageError(std::string(step) + " \"" + _sql + "\"", sqlite3_errmsg(_db));
}

void Statement::Bind(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(_statement, index, value), "bind");
}
void Statement::Bind(int index, double value)
{
    Check(sqlite3_bind_double(_statement, index, value), "bind");
}
void Statement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before
    // Step.
    Check(sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
}
void Statement::Bind(int index, Blob const& value)
{
    Check(sqlite3_bind_blob64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT), "bind");
}
void Statement::Bind(int index, std::nullptr_t)
{
    Check(sqlite3_bind_null(_statement, index), "bind");
}

bool Statement::Step()
{
    int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Copy the message before the reset, which can replace the connection's error text.
    std::string message = sqlite3_errmsg(_db);
    sqlite3_reset(_statement);
    throw StorageError("step \"" + _sql + "\"", message);
}

void Statement::Reset()
{
    // The result is ignored because sqlite3_reset repeats the error of the last step, which Step
    // has already thrown. Resetting alone keeps old values, so the bindings are cleared
    // separately.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}
std::int64_t Statement::Int64(int column) const
{
    // Columns count from 0, unlike parameters. NULL reads as 0; use OptionalInt64 to tell them
    // apart.
    return sqlite3_column_int64(_statement, column);
}
double Statement::Double(int column) const
{
    return sqlite3_column_double(_statement, column);
}

std::string Statement::Text(int column) const
{
    auto const* text = reinterpret_cast<char const*>(sqlite3_column_text(_statement, column));
    // The byte count is asked for after the text, since fetching the text may convert the value.
    // Using it keeps embedded nulls; SQL NULL becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
}

std::optional<std::string> Statement::OptionalText(int column) const
{
    if (IsNull(column))
        return std::nullopt;
    return Text(column);
}

std::optional<std::int64_t> Statement::OptionalInt64(int column) const
{
    if (IsNull(column))
        return std::nullopt;
    return Int64(column);
}

Blob Statement::Bytes(int column) const
{
    auto const* data = static_cast<std::uint8_t const*>(sqlite3_column_blob(_statement, column));
    // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come back
    // empty.
    return data ? Blob(data, data + sqlite3_column_bytes(_statement, column)) : Blob();
}

} // namespace Realm::Storage
