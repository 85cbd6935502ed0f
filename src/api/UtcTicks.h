// UtcNowTicks: the current UTC time in 100-nanosecond ticks since 0001-01-01, the unit of the
// server's maintenance times.
#pragma once

#include <chrono>
#include <cstdint>

namespace Data {

inline std::int64_t UtcNowTicks()
{
    constexpr std::int64_t TicksAtUnixEpoch = 621355968000000000;
    auto const sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    return TicksAtUnixEpoch + sinceEpoch.count() / 100;
}

} // namespace Data
