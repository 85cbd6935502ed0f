// IClock: the realm's source of time (wall clock in service, a hand-driven one in tests).
#pragma once

#include <atomic>
#include <cstdint>

namespace Realm {

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t NowMilliseconds() const = 0;
    std::int64_t NowSeconds() const { return NowMilliseconds() / 1000; }
};

class SystemClock final : public IClock {
public:
    std::int64_t NowMilliseconds() const override;
};

// Starts at a fixed instant and moves only when told; safe to read from the front's threads.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t startMilliseconds = 1'767'225'600'000) : _now(startMilliseconds) { }
    std::int64_t NowMilliseconds() const override { return _now.load(); }
    void Advance(std::int64_t milliseconds) { _now += milliseconds; }
    void AdvanceSeconds(std::int64_t seconds) { _now += seconds * 1000; }

private:
    std::atomic<std::int64_t> _now;
};

// Seconds since 1970 to ticks (100 ns units since 0001-01-01 UTC), the client's unit for
// maintenance windows.
constexpr std::int64_t UnixTicksOffset = 621'355'968'000'000'000;
constexpr std::int64_t SecondsToTicks(std::int64_t unixSeconds) { return unixSeconds * 10'000'000 + UnixTicksOffset; }
constexpr std::int64_t TicksToSeconds(std::int64_t ticks) { return (ticks - UnixTicksOffset) / 10'000'000; }

} // namespace Realm
