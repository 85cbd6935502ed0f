// Migration: one named schema script, applied once and in list order.
#pragma once

#include <string>

namespace Realm::Storage {

// Names are unique across the realm's modules ("realm-0001-identity", "battle-0001-sessions");
// the database remembers which have run, so modules add scripts without renumbering each other.
struct Migration {
    std::string name;
    std::string sql;
};

} // namespace Realm::Storage
