// IEventsHub: the account events hub, connected with the player's access token.
#pragma once

#include "hubs/connection/ISignalRHub.h"

namespace Data::SignalRHub {

class IEventsHub : public virtual ISignalRHub {
public:
    using ISignalRHub::Connect;
    virtual Platform::Async::Task<void> Connect(std::string accessToken) = 0;
    // Called after each automatic reconnection of the current connection (not after a Connect);
    // belongs to that connection like a handler, and Off takes it off.
    virtual HubSubscriptionId OnReconnected(std::function<void()> callback) = 0;
};

} // namespace Data::SignalRHub
