// IHttpResponseHandler: the user interface's look at every REST answer's status.
#pragma once

#include "platform/net/http/HttpResponseMessage.h"

#include <string>

namespace Runeholm::Data {

class IHttpResponseHandler {
public:
    virtual ~IHttpResponseHandler() = default;
    // Called for every answer, successful ones included, before errors are raised; may throw, and
    // its exception then replaces the pipeline's own.
    virtual void HandleStatusCode(int statusCode, std::string correlationId, Platform::Net::HttpResponseMessage const& fullResponse) = 0;
};

} // namespace Runeholm::Data
