// EconomyRandom: the secure start seed.
#include "realm/game/EconomyRandom.h"

#include "platform/crypto/Random.h"

#include <array>
#include <cstring>

namespace Realm::Game {

// Draws eight secure random bytes and packs them into the 64-bit number that can seed the realm's
// economy generator.
std::uint64_t EconomyRandom::SecureSeed()
{
    std::array<std::uint8_t, 8> bytes {};
    Platform::Crypto::FillRandom(bytes);
    std::uint64_t seed = 0;
    std::memcpy(&seed, bytes.data(), sizeof seed);
    return seed;
}

} // namespace Realm::Game
