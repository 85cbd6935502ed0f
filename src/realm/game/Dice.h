// Dice: the game's random source; seeded, so a rule given the same seed decides the same way.
#pragma once

#include <cstdint>
#include <random>

namespace Realm::Game {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : _engine(seed) { }
    // A seed from the platform's secure random source, for live requests.
    static Dice Fresh();

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_engine); }
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    bool Chance(double probability) { return Unit() < probability; }

private:
    std::mt19937_64 _engine;
};

} // namespace Realm::Game
