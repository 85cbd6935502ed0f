// SecureRandom: uniform integers from the system's cryptographically secure source.
#pragma once

#include <cstdint>

namespace Runeholm::UI::MainMenu {

class SecureRandom {
public:
    // A value in [minInclusive, maxExclusive); without modulo bias.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
};

} // namespace Runeholm::UI::MainMenu
