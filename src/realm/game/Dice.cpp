// Dice: fresh seeds.
#include "realm/game/Dice.h"

#include "platform/crypto/Random.h"

#include <array>
#include <cstring>

namespace Realm::Game {

// Builds a generator from eight secure random bytes, copied into the integer seed that fixes all
// its later draws.
Dice Dice::Fresh()
{
    std::array<std::uint8_t, 8> bytes {};
    Platform::Crypto::FillRandom(bytes);
    std::uint64_t seed = 0;
    std::memcpy(&seed, bytes.data(), sizeof seed);
    return Dice(seed);
}

} // namespace Realm::Game
