// Hexadecimal text of bytes, two digits per byte, most significant first.
#pragma once

#include "platform/crypto/Bytes.h"

#include <string>

namespace Platform::Crypto {

enum class HexCase { Lower, Upper };

inline std::string ToHex(ByteView bytes, HexCase letters = HexCase::Lower)
{
    char const* const digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto const b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace Platform::Crypto
