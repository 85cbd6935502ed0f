// HeaderLine: what a protocol header line may hold, and how to name a header that holds more.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Text {

// A CR, LF or NUL would end the header line early and let the rest (of a token, say) pass for
// headers of its own.
constexpr bool IsSafeHeaderText(std::string_view text) noexcept
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The text with CR, LF and NUL written as \r, \n and \0, to show a header's name in an error.
inline std::string ShowLineBreaks(std::string_view text)
{
    std::string shown;
    for (char const c : text)
        shown += c == '\r' ? std::string_view("\\r")
            : c == '\n'    ? std::string_view("\\n")
            : c == '\0'    ? std::string_view("\\0")
                           : std::string_view(&c, 1);
    return shown;
}

} // namespace Platform::Text
