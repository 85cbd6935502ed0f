// Outbox: events as JSON rows.
#include "realm/game/Outbox.h"

#include <nlohmann/json.hpp>

namespace Realm::Game {

using nlohmann::json;

// Carries realm events between processes through the realm_outbox table. OutboxWriter listens in
// the writing process and hands each balance or maintenance event to Append, which stores it as
// one JSON row. Relay runs in the process that has the real listeners: it takes rows in id order,
// deletes them, and publishes the rebuilt events on its own database object. The "kind" field
// written by Append decides which event type Relay rebuilds, so the keys on both sides must stay
// the same.
void Outbox::Append(Storage::Transaction& tx, Events::RealmEvent const& event)
{
    json payload;
    if (auto const* balance = std::get_if<Events::BalanceChanged>(&event))
        payload = { { "kind", "balance" }, { "userId", balance->userId }, { "accountId", balance->accountId },
            { "currency", balance->currency }, { "amount", balance->amount } };
    else {
        // The else branch assumes the only other event type; std::get throws if the variant holds
        // something else.
        auto const& maintenance = std::get<Events::MaintenanceChanged>(event);
        payload = { { "kind", "maintenance" }, { "change", static_cast<int>(maintenance.change) }, { "notBefore", maintenance.notBefore },
            { "notAfter", maintenance.notAfter }, { "isStarted", maintenance.isStarted } };
    }
    tx.Execute("INSERT INTO realm_outbox (payload) VALUES (?1)", payload.dump());
}

int Outbox::Relay(Storage::Database& db)
{
    std::vector<json> payloads;
    db.Write([&](Storage::Transaction& tx) {
        // Stays 0 when the table is empty, and the delete is then skipped.
        std::int64_t last = 0;
        {
            // The inner block ends the query before the delete runs. With rows 5, 6 and 7 read,
            // last is 7 and the delete covers exactly those.
            auto rows = tx.Query("SELECT id, payload FROM realm_outbox ORDER BY id LIMIT 1000");
            while (rows.Next()) {
                last = rows->Int64(0);
                // Parsing without exceptions turns bad text into a discarded value, which the loop
                // below skips; its row is still deleted and counted.
                payloads.push_back(json::parse(rows->Text(1), nullptr, false));
            }
        }
        if (last)
            tx.Execute("DELETE FROM realm_outbox WHERE id <= ?1", last);
    });
    // Listeners are called after Write has returned, so they don't run inside the transaction that
    // empties the table.
    for (auto const& payload : payloads) {
        if (!payload.is_object())
            continue;
        if (payload.value("kind", "") == "balance")
            db.Events().Publish(Events::BalanceChanged {
                payload.value("userId", ""), payload.value("accountId", ""), payload.value("currency", ""), payload.value("amount", "0") });
        else
            db.Events().Publish(Events::MaintenanceChanged { static_cast<Events::MaintenanceChange>(payload.value("change", 0)),
                payload.value("notBefore", std::int64_t { 0 }), payload.value("notAfter", std::int64_t { 0 }),
                payload.value("isStarted", false) });
    }
    return static_cast<int>(payloads.size());
}

void OutboxWriter::OnBalanceChanged(Events::BalanceChanged const& event)
{
    _db.Write([&](Storage::Transaction& tx) { Outbox::Append(tx, event); });
}

void OutboxWriter::OnMaintenanceChanged(Events::MaintenanceChanged const& event)
{
    _db.Write([&](Storage::Transaction& tx) { Outbox::Append(tx, event); });
}

} // namespace Realm::Game
