// HttpRequestMessage: method, address, headers and an optional body.
#pragma once

#include "platform/net/http/HttpContent.h"
#include "platform/net/http/HttpHeaders.h"

#include <optional>
#include <string>

namespace Platform::Net {

struct HttpRequestMessage {
    HttpRequestMessage() = default;
    HttpRequestMessage(std::string method, std::string requestUri)
        : Method(std::move(method))
        , RequestUri(std::move(requestUri))
    {
    }

    std::string Method = "GET";
    // Absolute, or relative to the client's base address until the client resolves it.
    std::string RequestUri;
    HttpHeaders Headers;
    std::optional<HttpContent> Content;

    // "Method: POST, RequestUri: '…', Headers:\n{\n  Name: value\n}", the body's type included.
    // Authorization values never appear in it.
    std::string ToString() const;
};

// "scheme://host:port" of an absolute address, with the scheme and host in lower case and the
// default port written out; empty when the address is not absolute.
std::string OriginOf(std::string const& uri);

} // namespace Platform::Net
