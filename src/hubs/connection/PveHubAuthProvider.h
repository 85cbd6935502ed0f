// PveHubAuthProvider: "X-Runeholm-Token: <session token>", unprefixed, on every request of the battle hub.
#pragma once

#include "platform/net/signalr/client/IHubAuthenticationProvider.h"

#include <optional>
#include <string>

namespace Platform::Net {
class HubConnection;
}

namespace Data::SignalRHub {

class PveHubAuthProvider final : public Platform::Net::IHubAuthenticationProvider {
public:
    static inline constexpr char const* TokenHeader = "X-Runeholm-Token";

    // The connection is not owned; it owns this provider. Without a token no header is sent.
    PveHubAuthProvider(Platform::Net::HubConnection* connection, std::optional<std::string> pveSessionToken)
        : _connection(connection), PveSessionToken(std::move(pveSessionToken)) { }

    bool IsPreAuthRequired() const override { return false; }
    void StartAuthentication() override { }
    void Cancel() override { }
    void PrepareRequest(Platform::Net::WebSocketHeaders& headers) override;
    std::string PrepareUri(std::string uri) override;

private:
    Platform::Net::HubConnection* _connection;

public:
    std::optional<std::string> PveSessionToken;
};

} // namespace Data::SignalRHub
