// HttpResponseMessage: status, headers and body of an answer.
#pragma once

#include "platform/net/http/HttpContent.h"
#include "platform/net/http/HttpHeaders.h"

#include <string>

namespace Platform::Net {

struct HttpResponseMessage {
    int StatusCode = 0;
    std::string ReasonPhrase;
    std::string Version = "1.1";
    HttpHeaders Headers;
    HttpContent Content;
    // The address that was requested.
    std::string RequestUri;

    bool IsSuccessStatusCode() const noexcept { return StatusCode >= 200 && StatusCode <= 299; }
    // "StatusCode: 200, ReasonPhrase: 'OK', Version: 2, Headers:\n{\n  Name: value\n}".
    std::string ToString() const;
};

} // namespace Platform::Net
