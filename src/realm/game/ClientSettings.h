// ClientSettings: the settings the realm reports to clients, changed by the admin command.
#pragma once

#include "realm/storage/Transaction.h"

#include <string>

namespace Realm::Game {

// One row per changed entry; an entry without a row reports its default from the rules.
class ClientSettings {
public:
    static inline constexpr char const* MinimalClientVersionEntry = "minimal-client-version";

    static std::string MinimalClientVersion(Storage::Transaction& tx);
    // Refuses (std::invalid_argument) an unknown entry or a value the entry cannot hold: the
    // minimal client version is two to four dot-separated whole numbers.
    static void Set(Storage::Transaction& tx, std::string const& entry, std::string const& value);
    // Back to the default; refuses an unknown entry.
    static void Reset(Storage::Transaction& tx, std::string const& entry);
    static std::string Get(Storage::Transaction& tx, std::string const& entry);
};

} // namespace Realm::Game
