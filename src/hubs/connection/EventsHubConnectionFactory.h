// EventsHubConnectionFactory: unstarted connections to the account events hub.
#pragma once

#include "platform/net/signalr/client/HubConnection.h"

#include <memory>

namespace Data::SignalRHub {

class EventsHubConnectionFactory {
public:
    static inline constexpr char const* HubPath = "/api/v1/events-hub";

    // Connections post their completions and events to `dispatcher`, the main thread's queue.
    explicit EventsHubConnectionFactory(Platform::Async::MainThreadDispatcher& dispatcher)
        : _dispatcher(dispatcher)
    {
    }
    virtual ~EventsHubConnectionFactory() = default;

    // The API base URL followed by the hub path; negotiation skipped; 30 s to connect; the
    // client's own keep-alive and time-out; retries after 0, 5, 10 and 15 s, then none.
    static Platform::Net::HubConnectionOptions Settings();
    virtual std::shared_ptr<Platform::Net::HubConnection> Create();

private:
    Platform::Async::MainThreadDispatcher& _dispatcher;
};

} // namespace Data::SignalRHub
