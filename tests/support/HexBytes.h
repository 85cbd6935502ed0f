// HexBytes: writes byte-exact payloads in tests as "95 01 80 c0" and the like.
#pragma once

#include "platform/text/HexDigit.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// Spaces are ignored; a quoted run ('abc') stands for its ASCII bytes, which keeps texts readable.
inline std::vector<std::uint8_t> HexBytes(std::string_view text)
{
    std::vector<std::uint8_t> out;
    auto digit = [](char c) -> int {
        int const value = Platform::Text::HexDigit(c);
        if (value < 0)
            throw std::invalid_argument(std::string("not a hex digit: ") + c);
        return value;
    };
    for (std::size_t i = 0; i < text.size();) {
        char const c = text[i];
        if (c == ' ') {
            ++i;
        } else if (c == '\'') {
            auto const end = text.find('\'', i + 1);
            for (std::size_t j = i + 1; j < end; ++j)
                out.push_back(static_cast<std::uint8_t>(text[j]));
            i = end + 1;
        } else {
            out.push_back(static_cast<std::uint8_t>(digit(c) * 16 + digit(text[i + 1])));
            i += 2;
        }
    }
    return out;
}

inline std::string ToHex(std::vector<std::uint8_t> const& bytes)
{
    static char const digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

} // namespace TestSupport
