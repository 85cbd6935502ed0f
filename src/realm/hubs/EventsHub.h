// EventsHub: the account events hub (balances, expedition ticks, maintenance) for subscribed players.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/hubs/IHub.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Realm::Hubs {

// A connection's principal is its player's id (the upgrade verified the bearer token). After
// "SubscribeToUserAccounts" the connection receives "AccountListSumChanged" for its player's
// committed balance changes, and "ExpeditionTickProcessed" and "MaintenanceChanged" like every
// subscribed connection.
class EventsHub final : public IHub, public Events::IRealmEventListener {
public:
    static constexpr const char* Path = "/api/v1/events-hub";

    void OnConnected(const std::shared_ptr<HubConnection>& connection) override;
    std::optional<Platform::Net::MsgpackValue> Invoke(const std::shared_ptr<HubConnection>& connection, const std::string& method,
        const Platform::Net::MsgpackValue::List& arguments) override;
    void OnDisconnected(const std::shared_ptr<HubConnection>& connection) override;

    void OnBalanceChanged(const Events::BalanceChanged& event) override;
    void OnMaintenanceChanged(const Events::MaintenanceChanged& event) override;
    // The tick loop has processed what was due at `unixSeconds`.
    void OnExpeditionTick(std::int64_t unixSeconds);

    std::size_t SubscriberCount() const;

private:
    void Broadcast(const std::string& target, const Platform::Net::MsgpackValue& payload);

    mutable std::mutex _mutex;
    // Player id → subscribed connections.
    std::multimap<std::string, std::shared_ptr<HubConnection>> _subscribers;
};

} // namespace Realm::Hubs
