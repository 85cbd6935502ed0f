// SeededRandom: the battle's random source, identical on every platform for the same seed.
#pragma once

#include <cstdint>

namespace Realm::Battle {

// xoshiro256** seeded through splitmix64. The standard library's distributions differ between
// implementations, so bounded draws are done here too.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in [0, bound); bound must be positive.
    int Below(int bound);
    // Uniform in [0, 1).
    double Unit();

private:
    std::uint64_t _state[4];
};

} // namespace Realm::Battle
