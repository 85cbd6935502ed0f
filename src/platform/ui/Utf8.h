// Utf8: conversions between UTF-8 text and code points.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Ui {

class Utf8 {
public:
    // Malformed bytes become U+FFFD, so text from a server never breaks the layout.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codepoint);
    // Removes the last code point (for backspace in input fields).
    static void PopBack(std::string& text);
};

} // namespace Platform::Ui
