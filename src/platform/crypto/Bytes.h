// Bytes and ByteView: the byte buffers the crypto helpers take and return.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<std::uint8_t const>;

// Text as its bytes (UTF-8 text stays UTF-8), without copying.
inline ByteView AsBytes(std::string_view text)
{
    return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() };
}

inline Bytes ToBytes(std::string_view text)
{
    auto const view = AsBytes(text);
    return { view.begin(), view.end() };
}

inline std::string ToString(ByteView bytes)
{
    return { reinterpret_cast<char const*>(bytes.data()), bytes.size() };
}

} // namespace Platform::Crypto
