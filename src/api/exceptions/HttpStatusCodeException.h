// HttpStatusCodeException: an answer with an error status.
#pragma once

#include "platform/net/http/HttpResponseMessage.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Data::Exceptions {

// Raised for an error status when the token endpoint's answer names no OAuth error. SessionHandler
// signs the player out when such a failure of the refresh grant carries 400 or 401 and keeps the
// session for other statuses, so the number decides more than the message text.
class HttpStatusCodeException : public std::runtime_error {
public:
    // Message "Status code {status}: {message}. CorrelationID: {correlationId}".
    HttpStatusCodeException(
        int statusCode, std::string const& message, std::string correlationId, Platform::Net::HttpResponseMessage fullResponse)
        : std::runtime_error("Status code " + std::to_string(statusCode) + ": " + message + ". CorrelationID: " + correlationId)
        , _statusCode(statusCode)
        , _correlationId(std::move(correlationId))
        , _fullResponse(std::make_shared<Platform::Net::HttpResponseMessage>(std::move(fullResponse)))
    {
    }

    int StatusCode() const noexcept { return _statusCode; }
    std::string const& CorrelationId() const noexcept { return _correlationId; }
    // Valid as long as this exception or a copy of it lives, since copies point to the same
    // response.
    Platform::Net::HttpResponseMessage const& FullResponse() const noexcept { return *_fullResponse; }

private:
    int _statusCode;
    std::string _correlationId;
    std::shared_ptr<Platform::Net::HttpResponseMessage const> _fullResponse; // shared: exceptions are copied
};

} // namespace Data::Exceptions
