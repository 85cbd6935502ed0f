// SecureRandom: rejection sampling over random 32-bit words.
#include "main_menu/SecureRandom.h"

#include "platform/crypto/Random.h"

#include <array>
#include <stdexcept>

namespace Runeholm::UI::MainMenu {

std::int32_t SecureRandom::Next(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        throw std::invalid_argument("SecureRandom: empty range");
    std::uint64_t const range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of the range that fits; words above it would favour small values.
    std::uint64_t const limit = (std::uint64_t(1) << 32) / range * range;
    for (;;) {
        std::array<std::uint8_t, 4> bytes;
        Platform::Crypto::FillRandom(bytes);
        std::uint64_t const word
            = std::uint64_t(bytes[0]) | std::uint64_t(bytes[1]) << 8 | std::uint64_t(bytes[2]) << 16 | std::uint64_t(bytes[3]) << 24;
        if (word < limit)
            return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(word % range));
    }
}

} // namespace Runeholm::UI::MainMenu
