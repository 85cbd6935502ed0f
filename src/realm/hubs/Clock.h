// Clock: where the hubs read the time (the system's in service, a hand-driven one in tests).
#pragma once

#include <atomic>
#include <cstdint>

namespace Realm::Hubs {

class IClock {
public:
    virtual ~IClock() = default;
    // Microseconds since 1970-01-01 UTC.
    virtual std::int64_t NowMicroseconds() const = 0;
};

class SystemClock final : public IClock {
public:
    std::int64_t NowMicroseconds() const override;
};

// Moves only when told to; safe to read from any thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t startMicroseconds = 1'700'000'000'000'000) : _now(startMicroseconds) {}
    std::int64_t NowMicroseconds() const override { return _now.load(); }
    void Advance(std::int64_t microseconds) { _now += microseconds; }
    void AdvanceSeconds(double seconds) { _now += static_cast<std::int64_t>(seconds * 1'000'000); }

private:
    std::atomic<std::int64_t> _now;
};

} // namespace Realm::Hubs
