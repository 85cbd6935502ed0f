// PveHub: the battle hub, alive as long as the "Battle" scene.
#pragma once

#include "hubs/connection/BaseSignalRHub.h"
#include "hubs/connection/IPveHub.h"
#include "hubs/connection/PveHubConnectionFactory.h"

namespace Data::SignalRHub {

class PveHub final : public BaseSignalRHub, public IPveHub {
public:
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
    // A callback set through a property, with its id on the connection it was added to.
    template<typename Callback>
    struct Installed {
        Callback callback;
        std::weak_ptr<Platform::Net::HubConnection> connection;
        std::uint64_t id = 0;
    };

    PveHubConnectionFactory& _connectionFactory;
    Installed<ConnectionCallback> _onCloseConnection;
    Installed<ReconnectingCallback> _onReconnecting;
    Installed<ConnectionCallback> _onReconnected;
};

} // namespace Data::SignalRHub
