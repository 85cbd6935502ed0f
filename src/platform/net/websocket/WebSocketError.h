// WebSocketError: a failed WebSocket step (resolve, connect, tls, upgrade, read, write) and its cause.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Net {

class WebSocketError : public std::runtime_error {
public:
    WebSocketError(std::string step, std::string const& cause)
        : std::runtime_error("WebSocket " + step + " failed: " + cause)
        , _step(std::move(step))
    {
    }

    std::string const& Step() const { return _step; }

private:
    std::string _step;
};

} // namespace Platform::Net
