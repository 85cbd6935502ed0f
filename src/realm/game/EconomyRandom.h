// EconomyRandom: the one random source of the realm's economy (altar, packages, sacrifice, expeditions).
#pragma once

#include "realm/rules/SeededRandom.h"

#include <cstdint>
#include <mutex>

namespace Realm::Game {

// Seeded once when the realm starts (a setting, or a secure seed), so a realm started with a
// given seed makes the same economic draws in the same order. A call holds it for the length of
// its transaction; writes are serialised anyway, the lock only keeps that true for any caller.
class EconomyRandom {
public:
    explicit EconomyRandom(std::uint64_t seed)
        : _random(seed)
    {
    }
    EconomyRandom(EconomyRandom const&) = delete;
    EconomyRandom& operator=(EconomyRandom const&) = delete;

    // A seed from the platform's secure random source.
    static std::uint64_t SecureSeed();

    class Lease {
    public:
        explicit Lease(EconomyRandom& owner)
            : _lock(owner._mutex)
            , _random(owner._random)
        {
        }
        Rules::SeededRandom& operator*() const { return _random; }

    private:
        std::unique_lock<std::mutex> _lock;
        Rules::SeededRandom& _random;
    };
    Lease Hold() { return Lease(*this); }

private:
    std::mutex _mutex;
    Rules::SeededRandom _random;
};

} // namespace Realm::Game
