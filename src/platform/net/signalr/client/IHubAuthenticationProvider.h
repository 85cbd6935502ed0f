// IHubAuthenticationProvider: puts a connection's credential on each of its requests.
#pragma once

#include "platform/net/websocket/IWebSocket.h"

#include <string>

namespace Platform::Net {

// Asked before every connection attempt (the first and each reconnection).
class IHubAuthenticationProvider {
public:
    virtual ~IHubAuthenticationProvider() = default;

    // A provider that needs a round trip of its own before connecting; StartAuthentication is
    // then called first. Cancel stops such a round trip.
    virtual bool IsPreAuthRequired() const = 0;
    virtual void StartAuthentication() = 0;
    virtual void Cancel() = 0;

    virtual void PrepareRequest(WebSocketHeaders& headers) = 0;
    virtual std::string PrepareUri(std::string uri) = 0;
};

} // namespace Platform::Net
