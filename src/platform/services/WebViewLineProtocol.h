// WebViewLineProtocol: the line format spoken between the client and the web view helper process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform::Services {

// One message per line: a verb and its fields, separated by tabs. Tabs, line breaks and
// backslashes inside a field are escaped, so any address or error text travels intact.
//
// Client to helper: "load" url · "clear-cookies" · "margins" left top right bottom ·
//   "area" x y width height (the game window on screen) · "show" · "hide" · "snapshot" png-path ·
//   "close".
// Helper to client: "ready" · "loaded" url · "failed" url reason · "cookies-cleared" ·
//   "snapshot-saved" path · "snapshot-failed" path reason.
struct WebViewMessage {
    std::string verb;
    std::vector<std::string> fields;

    bool operator==(WebViewMessage const&) const = default;
};

class WebViewLineProtocol {
public:
    // The line without its terminating newline.
    static std::string Encode(WebViewMessage const& message);
    // Nothing for an empty line or one with a broken escape.
    static std::optional<WebViewMessage> Decode(std::string const& line);
};

} // namespace Platform::Services
