// SignInThrottle: growing delays after failed sign-ins, kept per client address and account name.
#pragma once

#include "realm/common/Clock.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Realm::Identity {

// A failure counts against the pair (address, name), whether the name exists or not, so the answer
// tells nothing about which names exist and nobody elsewhere can lock an account. The first
// FreeFailures cost nothing; each one after starts a wait, FirstDelaySeconds doubling up to
// LongestDelaySeconds, during which that pair is refused without a password check. A pair quiet
// for ForgetAfterSeconds starts over. Thread-safe; the table holds at most `capacity` pairs (the
// stalest go first).
class SignInThrottle {
public:
    SignInThrottle(IClock const& clock, std::size_t capacity = 50'000);

    // Seconds the pair must still wait; 0 when an attempt may go ahead.
    std::int64_t Wait(std::string_view address, std::string_view name) const;
    // Books a failure; returns the wait it starts (0 while failures are free).
    std::int64_t Failed(std::string_view address, std::string_view name);
    void Succeeded(std::string_view address, std::string_view name);

    static constexpr int FreeFailures = 4;
    static constexpr std::int64_t FirstDelaySeconds = 30;
    static constexpr std::int64_t LongestDelaySeconds = 15 * 60;
    static constexpr std::int64_t ForgetAfterSeconds = 60 * 60;

private:
    struct Entry {
        int failures = 0;
        std::int64_t waitUntilMs = 0;
        std::int64_t lastFailureMs = 0;
    };

    static std::string Key(std::string_view address, std::string_view name);
    void MakeRoom(std::int64_t nowMs);

    IClock const& _clock;
    std::size_t _capacity;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace Realm::Identity
