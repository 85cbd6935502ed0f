// HttpRequestMessage: its text form for the log, and the origin of an address.
#include "platform/net/http/HttpRequestMessage.h"

namespace Platform::Net {

// Turns a request into log text and an address into a comparable origin. ToString gives the body's
// size, not its bytes, and leaves the fields to AppendHeaderText, which hides credentials.
// OriginOf cuts the address into scheme, host and port by plain searching and puts them back
// together in one fixed form.
std::string HttpRequestMessage::ToString() const
{
    std::string text = "Method: " + Method + ", RequestUri: '" + RequestUri + "', Content: ";
    text += Content ? std::to_string(Content->Bytes().size()) + " bytes" : std::string("<null>");
    text += ", ";
    AppendHeaderText(text, Headers, Content ? &Content->ContentType() : nullptr);
    return text;
}

std::string OriginOf(std::string const& uri)
{
    auto const schemeEnd = uri.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0)
        return {};
    std::string scheme = uri.substr(0, schemeEnd);
    for (auto& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    auto const authorityStart = schemeEnd + 3;
    auto authorityEnd = uri.find_first_of("/?#", authorityStart);
    // Without a path, query or fragment the authority runs to the end of the address.
    if (authorityEnd == std::string::npos)
        authorityEnd = uri.size();
    std::string authority = uri.substr(authorityStart, authorityEnd - authorityStart);
    // Credentials in the address are not part of the origin.
    if (auto const at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    std::string host = authority, port;
    auto const bracket = authority.rfind(']');
    auto const colon = authority.rfind(':');
    // A colon inside brackets belongs to an IPv6 address: "[::1]:8080" splits into "[::1]" and
    // "8080", while "[::1]" stays whole.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return {};
    for (auto& c : host)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (port.empty())
        port = scheme == "https" || scheme == "wss" ? "443" : scheme == "http" || scheme == "ws" ? "80" : "";
    return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

} // namespace Platform::Net
