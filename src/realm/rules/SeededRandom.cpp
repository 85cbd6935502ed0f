// SeededRandom: xoshiro256** with unbiased bounded draws.
#include "realm/rules/SeededRandom.h"

#include <stdexcept>

namespace Realm::Rules {
namespace {

// Expands one 64-bit seed into four state words, then steps that state with shifts, xors and
// rotations. Below, Between and Unit all draw through Next, so the order of calls is part of the
// sequence a seed yields.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63, since shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

SeededRandom::SeededRandom(std::uint64_t seed)
{
    for (auto& word : _state)
        word = SplitMix(seed);
}

std::uint64_t SeededRandom::Next()
{
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int SeededRandom::Below(int bound)
{
    if (bound <= 0)
        throw std::invalid_argument("SeededRandom::Below needs a positive bound");
    const auto range = static_cast<std::uint64_t>(bound);
    // Rejecting the top sliver keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x;
    // For a bound of 6 the limit is UINT64_MAX - 3, a multiple of 6, so the top four values are
    // redrawn.
    do
        x = Next();
    while (x >= limit);
    return static_cast<int>(x % range);
}

int SeededRandom::Between(int low, int high)
{
    if (high < low)
        throw std::invalid_argument("SeededRandom::Between needs low <= high");
    return low + Below(high - low + 1);
}

double SeededRandom::Unit()
{
    // The upper 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

} // namespace Realm::Rules
