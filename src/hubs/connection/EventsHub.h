// EventsHub: the account events hub, alive for the whole run.
#pragma once

#include "hubs/connection/BaseSignalRHub.h"
#include "hubs/connection/EventsHubConnectionFactory.h"
#include "hubs/connection/IEventsHub.h"

namespace Data::SignalRHub {

class EventsHub final : public BaseSignalRHub, public IEventsHub {
public:
    // Carries "Bearer <access token>".
    static inline constexpr char const* TokenHeader = "Authorization";

    // The factory outlives the hub (both are single instances of the run).
    explicit EventsHub(EventsHubConnectionFactory& connectionFactory);

    using BaseSignalRHub::Connect;
    // First use: the current connection with the token. Later: a fresh connection (the old one
    // is let go, closing), with the log handlers and the token moved onto it. Every step up to the
    // wait for the connection has been taken when this returns.
    Platform::Async::Task<void> Connect(std::string accessToken) override;
    HubSubscriptionId OnReconnected(std::function<void()> callback) override;

protected:
    std::string FullName() const override { return "Data.SignalRHub.EventsHub"; }

private:
    EventsHubConnectionFactory& _connectionFactory;
};

} // namespace Data::SignalRHub
