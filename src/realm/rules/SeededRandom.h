// SeededRandom: the realm's random source, identical on every platform for the same seed.
#pragma once

#include <cstdint>

namespace Realm::Rules {

// xoshiro256** seeded through splitmix64. The standard library's distributions differ between
// implementations, so bounded draws are done here too. Every random decision of the realm draws
// from one of these: each battle has its own, the economy one for the whole process.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in [0, bound); bound must be positive.
    int Below(int bound);
    // Uniform in [0, 1).
    double Unit();
    // True with the given probability (0 never, 1 always); takes one draw.
    bool Chance(double probability) { return Unit() < probability; }
    // Uniform in [low, high]; low must not exceed high.
    int Between(int low, int high);

private:
    std::uint64_t _state[4];
};

} // namespace Realm::Rules
