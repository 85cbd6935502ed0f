// PveHubConnectionFactory: unstarted connections to the PVE battle hub.
#pragma once

#include "platform/net/signalr/client/HubConnection.h"

#include <memory>

namespace Data::SignalRHub {

class PveHubConnectionFactory {
public:
    static inline constexpr char const* HubPath = "/api/v1/pve-hub";

    // Connections post their completions and events to `dispatcher`, the main thread's queue.
    explicit PveHubConnectionFactory(Platform::Async::MainThreadDispatcher& dispatcher)
        : _dispatcher(dispatcher)
    {
    }
    virtual ~PveHubConnectionFactory() = default;

    // The API base URL followed by the hub path; negotiation skipped; 30 s to connect; a ping
    // every 5 s and 10 s of server silence at most; retries after 10, 10, 10 and 15 s, then none.
    static Platform::Net::HubConnectionOptions Settings();
    virtual std::shared_ptr<Platform::Net::HubConnection> Create();

private:
    Platform::Async::MainThreadDispatcher& _dispatcher;
};

} // namespace Data::SignalRHub
