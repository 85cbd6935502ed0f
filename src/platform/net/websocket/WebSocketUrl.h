// WebSocketUrl: a ws:// or wss:// address taken apart into what a client needs to dial it.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Net {

struct WebSocketUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target; // path and query, at least "/"

    // Accepts ws, wss, and (for hub URLs built from an API base) http and https as their
    // WebSocket twins. Throws WebSocketError (step "url") for anything else.
    static WebSocketUrl Parse(std::string_view url);

    // The Host header: the port is left out when it is the scheme's default.
    std::string HostHeader() const;
};

} // namespace Platform::Net
