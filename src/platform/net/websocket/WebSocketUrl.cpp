// WebSocketUrl: scheme, host (names, IPv4, bracketed IPv6), port and target.
#include "platform/net/websocket/WebSocketUrl.h"

#include "platform/net/websocket/WebSocketError.h"

#include <algorithm>
#include <cctype>

namespace Platform::Net {

// Cuts an address from front to back with string views: scheme, then authority, then target, with
// the authority split into host and port. A failed check throws WebSocketError with step "url", so
// a returned value has a non-empty host, a port of digits only and a target starting with "/".
// HostHeader joins host and port again and relies on Parse having stripped the IPv6 brackets and
// filled in the default port.
WebSocketUrl WebSocketUrl::Parse(std::string_view url)
{
    auto const schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        throw WebSocketError("url", "no scheme in \"" + std::string(url) + "\"");
    std::string scheme(url.substr(0, schemeEnd));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    WebSocketUrl result;
    if (scheme == "ws" || scheme == "http")
        result.secure = false;
    else if (scheme == "wss" || scheme == "https")
        result.secure = true;
    else
        throw WebSocketError("url", "unsupported scheme \"" + scheme + "\"");

    auto rest = url.substr(schemeEnd + 3);
    auto const authorityEnd = rest.find_first_of("/?#");
    auto authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // A fragment is for the client alone and is not sent to a server, so "/hub?x=1#top" becomes
    // "/hub?x=1".
    if (auto const fragment = target.find('#'); fragment != std::string_view::npos)
        target = target.substr(0, fragment);
    if (authority.find('@') != std::string_view::npos)
        throw WebSocketError("url", "credentials in the address are not supported");

    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        auto const close = authority.find(']');
        if (close == std::string_view::npos)
            throw WebSocketError("url", "unclosed IPv6 address");
        // The brackets are dropped: "[::1]:8080" gives host "::1" and port "8080".
        result.host = std::string(authority.substr(1, close - 1));
        auto const after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                throw WebSocketError("url", "bad text after the IPv6 address");
            port = after.substr(1);
        }
    } else {
        auto const colon = authority.rfind(':');
        // Without a colon, rfind gives npos and substr takes the whole authority as the host.
        result.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            port = authority.substr(colon + 1);
    }
    if (result.host.empty())
        throw WebSocketError("url", "no host in \"" + std::string(url) + "\"");
    if (!port.empty() && !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw WebSocketError("url", "bad port \"" + std::string(port) + "\"");
    // An empty port covers both "host" and "host:".
    result.port = port.empty() ? (result.secure ? "443" : "80") : std::string(port);
    result.target = target.empty() ? "/" : (target.front() == '?' ? "/" + std::string(target) : std::string(target));
    return result;
}

std::string WebSocketUrl::HostHeader() const
{
    // A colon in the host means an IPv6 address; unbracketed, its last group would read as a port.
    bool const bracket = this->host.find(':') != std::string::npos;
    std::string header;
    header.reserve(this->host.size() + port.size() + 3);
    if (bracket)
        header += '[';
    header += this->host;
    if (bracket)
        header += ']';
    if (port != (secure ? "443" : "80")) {
        header += ':';
        header += port;
    }
    return header;
}

} // namespace Platform::Net
