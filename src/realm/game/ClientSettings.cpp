// ClientSettings: validation and the stored overrides.
#include "realm/game/ClientSettings.h"

#include "realm/rules/GameRules.h"

#include <stdexcept>

namespace Realm::Game {

namespace {
// Reads and changes settings stored one row per entry, falling back to a built-in default when
// there is no row. Each public call passes through RequireKnown first, so an unknown entry throws
// before the table is touched. Set also checks the value's shape before storing it, and Reset
// deletes the row so that Get returns the default again.
void RequireKnown(std::string const& entry)
{
    if (entry != ClientSettings::MinimalClientVersionEntry)
        throw std::invalid_argument("unknown setting " + entry + " (known: " + ClientSettings::MinimalClientVersionEntry + ")");
}

bool IsDottedVersion(std::string const& text)
{
    int parts = 1;
    size_t digits = 0;
    for (char c : text) {
        if (c == '.') {
            // A dot needs a digit before it, which refuses ".1" and "1..2".
            if (digits == 0)
                return false;
            ++parts;
            // The nine-digit limit applies to each part, so the count restarts; a part is at most
            // 999,999,999 and fits a 32-bit integer.
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 9) {
            ++digits;
        } else {
            return false;
        }
    }
    // Requiring digits at the end refuses "1." and empty text; "1.20.3" passes with three parts.
    return digits > 0 && parts >= 2 && parts <= 4;
}
} // namespace

std::string ClientSettings::Get(Storage::Transaction& tx, std::string const& entry)
{
    RequireKnown(entry);
    auto rows = tx.Query("SELECT string_value FROM client_settings WHERE entry = ?1", entry);
    return rows.Next() ? rows->Text(0) : std::string(Rules::MinimalClientVersion);
}

std::string ClientSettings::MinimalClientVersion(Storage::Transaction& tx)
{
    return Get(tx, MinimalClientVersionEntry);
}

void ClientSettings::Set(Storage::Transaction& tx, std::string const& entry, std::string const& value)
{
    RequireKnown(entry);
    if (!IsDottedVersion(value))
        throw std::invalid_argument("not a version of two to four numbers: " + value);
    tx.Execute("INSERT INTO client_settings (entry, string_value) VALUES (?1, ?2) "
               "ON CONFLICT (entry) DO UPDATE SET string_value = excluded.string_value",
        entry, value);
}

void ClientSettings::Reset(Storage::Transaction& tx, std::string const& entry)
{
    RequireKnown(entry);
    tx.Execute("DELETE FROM client_settings WHERE entry = ?1", entry);
}

} // namespace Realm::Game
