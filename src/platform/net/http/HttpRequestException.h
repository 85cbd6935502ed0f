// HttpRequestException: a request that never got an answer (name resolution, connection, TLS, I/O).
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Net {

class HttpRequestException : public std::runtime_error {
public:
    // `step` names what failed ("connecting", "TLS handshake" …), `cause` the transport's own words.
    HttpRequestException(std::string const& uri, std::string step, std::string cause)
        : std::runtime_error("HTTP request to '" + uri + "' failed while " + step + ": " + cause)
        , _step(std::move(step))
        , _cause(std::move(cause))
    {
    }

    std::string const& Step() const noexcept { return _step; }
    std::string const& Cause() const noexcept { return _cause; }

private:
    std::string _step;
    std::string _cause;
};

} // namespace Platform::Net
