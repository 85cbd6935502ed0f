// Statement: one prepared SQLite statement with positional parameters and column readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Realm::Storage {

using Blob = std::vector<std::uint8_t>;

// Owned by its Connection (prepared once, reused); not thread-safe, like the connection.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement const&) = delete;
    Statement& operator=(Statement const&) = delete;

    // Parameters are numbered from 1.
    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, bool value) { Bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);
    void Bind(int index, std::string const& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, char const* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, Blob const& value);
    void Bind(int index, std::nullptr_t);
    template<class T> void Bind(int index, std::optional<T> const& value)
    {
        if (value)
            Bind(index, *value);
        else
            Bind(index, nullptr);
    }

    // Advances to the next row; false when done.
    bool Step();
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Int64(int column) const;
    int Int(int column) const { return static_cast<int>(Int64(column)); }
    double Double(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::optional<std::int64_t> OptionalInt64(int column) const;
    Blob Bytes(int column) const;

private:
    void Check(int rc, char const* step) const;

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    std::string _sql;
};

} // namespace Realm::Storage
