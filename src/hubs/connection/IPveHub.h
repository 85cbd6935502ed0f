// IPveHub: the battle hub, connected with a PVE session token and rebuilt on demand.
#pragma once

#include "hubs/connection/ISignalRHub.h"

#include <functional>
#include <string>

namespace Platform::Net {
class HubConnection;
}

namespace Data::SignalRHub {

using ConnectionCallback = std::function<void(Platform::Net::HubConnection& connection)>;
using ReconnectingCallback = std::function<void(Platform::Net::HubConnection& connection, std::string const& reason)>;

class IPveHub : public virtual ISignalRHub {
public:
    using ISignalRHub::Connect;
    virtual Platform::Async::Task<void> Connect(std::string pveSessionToken) = 0;
    virtual Platform::Async::Task<void> ForceReconnect() = 0;
    // Each replaces the callback set before through the same setter (taking it off the connection
    // it was added to) and adds the new one to the current connection; an empty one just removes.
    virtual void OnCloseConnection(ConnectionCallback callback) = 0;
    virtual void OnReconnecting(ReconnectingCallback callback) = 0;
    virtual void OnReconnected(ConnectionCallback callback) = 0;
};

} // namespace Data::SignalRHub
