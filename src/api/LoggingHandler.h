// LoggingHandler: writes every request and answer of the shared client to the log.
#pragma once

#include "platform/net/http/DelegatingHandler.h"

#include <optional>
#include <string>

namespace Data {

// It runs before the session handler, so the requests it logs carry no bearer token (and the text
// form hides credentials anyway). The token endpoint's bodies are never written, and the battle
// session token of a PVE start answer is blanked out: the log can be shown on screen.
class LoggingHandler final : public Platform::Net::DelegatingHandler {
public:
    using DelegatingHandler::DelegatingHandler;

    Platform::Async::Task<Platform::Net::HttpResponseMessage> SendAsync(
        Platform::Net::HttpRequestMessage request, Platform::Net::CancellationToken cancellationToken) override;

    // The body as it may be logged: nothing for the token endpoint, the PVE start answer with its
    // token replaced, everything else unchanged.
    static std::optional<std::string> LoggableBody(std::string const& requestUri, std::string const& body);
};

} // namespace Data
