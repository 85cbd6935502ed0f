// HeaderTokenAuthProvider: a hub connection's token in one request header, as both hubs send it.
#pragma once

#include "platform/net/signalr/client/IHubAuthenticationProvider.h"

#include <optional>
#include <string>

namespace Platform::Net {
class HubConnection;
}

namespace Data::SignalRHub {

// "<header>: <scheme> <token>", or the bare token without a scheme, on every request of the
// connection; without a token no header is sent. Needs no round trip of its own.
class HeaderTokenAuthProvider final : public Platform::Net::IHubAuthenticationProvider {
public:
    // The connection is not owned; it owns this provider.
    HeaderTokenAuthProvider(
        Platform::Net::HubConnection const* connection, std::string header, std::string scheme, std::optional<std::string> token)
        : _connection(connection)
        , _header(std::move(header))
        , _scheme(std::move(scheme))
        , _token(std::move(token))
    {
    }

    std::string const& Header() const { return _header; }
    std::optional<std::string> const& Token() const { return _token; }

    bool IsPreAuthRequired() const override { return false; }
    void StartAuthentication() override { }
    void Cancel() override { }
    void PrepareRequest(Platform::Net::WebSocketHeaders& headers) override;
    std::string PrepareUri(std::string uri) override;

private:
    Platform::Net::HubConnection const* _connection;
    std::string _header;
    std::string _scheme;
    std::optional<std::string> _token;
};

} // namespace Data::SignalRHub
