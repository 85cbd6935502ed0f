// Outbox: events committed by another process on the same database (the admin command), relayed
// to the running realm's listeners.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/storage/Database.h"

#include <cstdint>

namespace Realm::Game {

class Outbox {
public:
    // Records an event for the running realm to publish.
    static void Append(Storage::Transaction& tx, Events::RealmEvent const& event);
    // Publishes and removes what other processes appended; returns how many.
    static int Relay(Storage::Database& db);
};

// Installed in processes that are not the realm (admin): every event committed there goes to the
// outbox.
class OutboxWriter final : public Events::IRealmEventListener {
public:
    explicit OutboxWriter(Storage::Database& db)
        : _db(db)
        , _subscription(db.Events().Subscribe(*this))
    {
    }
    void OnBalanceChanged(Events::BalanceChanged const& event) override;
    void OnMaintenanceChanged(Events::MaintenanceChanged const& event) override;

private:
    Storage::Database& _db;
    Events::RealmEvents::Subscription _subscription;
};

} // namespace Realm::Game
