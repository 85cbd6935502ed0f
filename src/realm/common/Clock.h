// IClock: the realm's source of time (wall clock in service, a hand-driven one in tests).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Realm {

// An instant of the realm: wall-clock time to the millisecond. Rows, tokens and messages carry
// their own units (seconds, microseconds, ticks); those are derived from it at the edge.
using RealmTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Whole seconds since 1970-01-01T00:00:00Z.
constexpr std::int64_t UnixSeconds(RealmTime time)
{
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}
// Microseconds since 1970, the battle hub's unit for instants.
constexpr std::int64_t UnixMicroseconds(RealmTime time)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

class IClock {
public:
    virtual ~IClock() = default;
    virtual RealmTime Now() const = 0;
    std::int64_t NowSeconds() const { return UnixSeconds(Now()); }
};

class SystemClock final : public IClock {
public:
    RealmTime Now() const override;
};

// Starts at a fixed instant and moves only when told; safe to read from the front's threads.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t startMilliseconds = 1'767'225'600'000)
        : _now(startMilliseconds)
    {
    }
    RealmTime Now() const override { return RealmTime(std::chrono::milliseconds(_now.load())); }
    void Advance(std::chrono::milliseconds by) { _now += by.count(); }
    void Advance(std::int64_t milliseconds) { Advance(std::chrono::milliseconds(milliseconds)); }
    void AdvanceSeconds(std::int64_t seconds) { Advance(std::chrono::seconds(seconds)); }

private:
    std::atomic<std::int64_t> _now; // milliseconds since 1970
};

// Seconds since 1970 to ticks (100 ns units since 0001-01-01 UTC), the client's unit for
// maintenance windows.
constexpr std::int64_t UnixTicksOffset = 621'355'968'000'000'000;
constexpr std::int64_t SecondsToTicks(std::int64_t unixSeconds)
{
    return unixSeconds * 10'000'000 + UnixTicksOffset;
}
constexpr std::int64_t TicksToSeconds(std::int64_t ticks)
{
    return (ticks - UnixTicksOffset) / 10'000'000;
}

} // namespace Realm
