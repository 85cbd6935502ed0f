// HexDigit: the value of one hexadecimal digit, for the parsers of colours, GUIDs and percent escapes.
#pragma once

namespace Platform::Text {

// 0 to 15, or -1 when `c` is not a hexadecimal digit (either letter case).
constexpr int HexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace Platform::Text
