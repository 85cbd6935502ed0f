// PveHub: the battle hub, alive as long as the "Battle" scene.
#pragma once

#include "hubs/connection/BaseSignalRHub.h"
#include "hubs/connection/IPveHub.h"
#include "hubs/connection/PveHubConnectionFactory.h"

namespace Data::SignalRHub {

class PveHub final : public BaseSignalRHub, public IPveHub {
public:
    // Carries the PVE session token, unprefixed.
    static inline constexpr char const* TokenHeader = "X-Runeholm-Token";

    // The factory outlives the hub (both belong to the battle scene).
    explicit PveHub(PveHubConnectionFactory& connectionFactory);

    using BaseSignalRHub::Connect;
    Platform::Async::Task<void> Connect(std::string pveSessionToken) override;
    // Closes the current connection and waits for it (its closed callback runs), then connects a
    // new one with the same session token. Subscriptions stay behind on the old connection.
    Platform::Async::Task<void> ForceReconnect() override;

    void OnCloseConnection(ConnectionCallback callback) override;
    void OnReconnecting(ReconnectingCallback callback) override;
    void OnReconnected(ConnectionCallback callback) override;

protected:
    std::string FullName() const override { return "Data.SignalRHub.PveHub"; }

private:
    template<typename Signature, typename Callback>
    void Replace(HubSubscriptionId& installed, Platform::Net::HubEvent<Signature> Platform::Net::HubConnection::*event, Callback callback);

    PveHubConnectionFactory& _connectionFactory;
    // The callbacks last set through the properties, wherever they were added.
    HubSubscriptionId _onCloseConnection = 0;
    HubSubscriptionId _onReconnecting = 0;
    HubSubscriptionId _onReconnected = 0;
};

} // namespace Data::SignalRHub
