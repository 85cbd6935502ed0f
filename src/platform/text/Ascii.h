// Ascii: letter case of the ASCII range only, as protocol names (headers, JSON members) compare.
#pragma once

#include <string_view>

namespace Platform::Text {

constexpr char ToLowerAscii(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Independent of the locale, unlike std::tolower.
constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    return true;
}

} // namespace Platform::Text
