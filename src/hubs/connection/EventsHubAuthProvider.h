// EventsHubAuthProvider: "Authorization: Bearer <access token>" on every request of the events hub.
#pragma once

#include "platform/net/signalr/client/IHubAuthenticationProvider.h"

#include <string>

namespace Platform::Net {
class HubConnection;
}

namespace Data::SignalRHub {

class EventsHubAuthProvider final : public Platform::Net::IHubAuthenticationProvider {
public:
    static inline constexpr char const* TokenHeader = "Authorization";

    // The connection is not owned; it owns this provider.
    EventsHubAuthProvider(Platform::Net::HubConnection* connection, std::string bearerToken)
        : _connection(connection), BearerToken(std::move(bearerToken)) { }

    bool IsPreAuthRequired() const override { return false; }
    void StartAuthentication() override { }
    void Cancel() override { }
    void PrepareRequest(Platform::Net::WebSocketHeaders& headers) override;
    std::string PrepareUri(std::string uri) override;

private:
    Platform::Net::HubConnection* _connection;

public:
    std::string BearerToken;
};

} // namespace Data::SignalRHub
