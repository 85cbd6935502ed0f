// Maintenance: one row, times in ticks as the client reads them.
#include "realm/game/Maintenance.h"

#include "realm/common/Clock.h"
#include "realm/game/GameRefusal.h"
#include "realm/rules/GameRules.h"

namespace Realm::Game {

using Events::MaintenanceChange;
using Events::MaintenanceChanged;

// Keeps at most one maintenance window and announces each change to it. The window is absent,
// planned or started: Plan sets or replaces a planned one, Start marks it running from now, and
// End removes it in either state. Get is the common first look at the row, and the methods that
// change it then write and raise an event with the same times. Callers pass Unix seconds, while
// the row and the events hold ticks.
std::optional<MaintenanceWindow> Maintenance::Get(Storage::Transaction& tx)
{
    auto rows = tx.Query("SELECT not_before_ticks, not_after_ticks, is_started FROM maintenance WHERE id = 1");
    if (!rows.Next())
        return std::nullopt;
    return MaintenanceWindow { rows->Int64(0), rows->Int64(1), rows->Int64(2) != 0 };
}

void Maintenance::Plan(Storage::Transaction& tx, std::int64_t notBeforeUnix, std::int64_t notAfterUnix)
{
    if (notAfterUnix <= notBeforeUnix)
        throw GameRefusal("invalid_window", "A maintenance window must end after it starts.");
    auto current = Get(tx);
    // A window that is only planned may be replaced by a new plan; a running one may not, as this
    // would set it back to not started.
    if (current && current->isStarted)
        throw GameRefusal("maintenance_running", "A maintenance is running; end it first.");
    MaintenanceWindow window { SecondsToTicks(notBeforeUnix), SecondsToTicks(notAfterUnix), false };
    tx.Execute("INSERT INTO maintenance (id, not_before_ticks, not_after_ticks, is_started) VALUES (1, ?1, ?2, 0) "
               "ON CONFLICT (id) DO UPDATE SET not_before_ticks = excluded.not_before_ticks, not_after_ticks = excluded.not_after_ticks, "
               "is_started = 0",
        window.notBefore, window.notAfter);
    tx.Raise(MaintenanceChanged { MaintenanceChange::Planned, window.notBefore, window.notAfter, false });
}

void Maintenance::Start(Storage::Transaction& tx, std::int64_t nowUnix, std::int64_t notAfterUnix)
{
    auto current = Get(tx);
    // The end of an existing window wins over the argument, which counts only without a window or
    // when that end has passed.
    MaintenanceWindow window { SecondsToTicks(nowUnix), current ? current->notAfter : SecondsToTicks(notAfterUnix), true };
    // Makes sure the window ends after it starts. With a planned end of 900 and a start at 1000,
    // an argument of 1200 gives the end 1200, while 950 is also past and gives 1000 plus the
    // default duration.
    if (window.notAfter <= window.notBefore)
        window.notAfter = SecondsToTicks(notAfterUnix > nowUnix ? notAfterUnix : nowUnix + Rules::DefaultMaintenanceDuration.count());
    tx.Execute("INSERT INTO maintenance (id, not_before_ticks, not_after_ticks, is_started) VALUES (1, ?1, ?2, 1) "
               "ON CONFLICT (id) DO UPDATE SET not_before_ticks = excluded.not_before_ticks, not_after_ticks = excluded.not_after_ticks, "
               "is_started = 1",
        window.notBefore, window.notAfter);
    tx.Raise(MaintenanceChanged { MaintenanceChange::Started, window.notBefore, window.notAfter, true });
}

bool Maintenance::End(Storage::Transaction& tx, bool cancelled)
{
    auto current = Get(tx);
    // With no window there is nothing to announce, and false tells the caller so.
    if (!current)
        return false;
    tx.Execute("DELETE FROM maintenance WHERE id = 1");
    // The times come from the copy read before the row was deleted. The flag is false in both
    // cases, since nothing is running afterwards.
    tx.Raise(MaintenanceChanged {
        cancelled ? MaintenanceChange::Cancelled : MaintenanceChange::Ended, current->notBefore, current->notAfter, false });
    return true;
}

} // namespace Realm::Game
