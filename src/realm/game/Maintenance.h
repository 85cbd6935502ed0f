// Maintenance: the realm's one maintenance window (planned, started, ended or cancelled).
#pragma once

#include "realm/storage/Transaction.h"

#include <cstdint>
#include <optional>

namespace Realm::Game {

struct MaintenanceWindow {
    std::int64_t notBefore = 0; // ticks
    std::int64_t notAfter = 0; // ticks
    bool isStarted = false;
};

// Each change raises MaintenanceChanged after commit. Ending or cancelling removes the window.
class Maintenance {
public:
    static std::optional<MaintenanceWindow> Get(Storage::Transaction& tx);
    static void Plan(Storage::Transaction& tx, std::int64_t notBeforeUnix, std::int64_t notAfterUnix);
    // Starts the planned window now, or a new one until notAfterUnix when none is planned.
    static void Start(Storage::Transaction& tx, std::int64_t nowUnix, std::int64_t notAfterUnix);
    // Returns false when there was no window.
    static bool End(Storage::Transaction& tx, bool cancelled);
};

} // namespace Realm::Game
