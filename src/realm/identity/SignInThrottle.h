// SignInThrottle: growing delays after failed sign-ins, kept per client address and account name.
#pragma once

#include "realm/common/Clock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Realm::Identity {

// A failure counts against the pair (address, name), whether the name exists or not, so the answer
// tells nothing about which names exist and nobody elsewhere can lock an account. The first
// FreeFailures cost nothing; each one after starts a wait, FirstDelay doubling up to
// LongestDelay, during which that pair is refused without a password check. A pair quiet
// for ForgetAfter starts over. Thread-safe; the table holds at most `capacity` pairs (the
// stalest go first).
class SignInThrottle {
public:
    SignInThrottle(IClock const& clock, std::size_t capacity = 50'000);

    // What the pair must still wait, in whole seconds rounded up; zero when an attempt may go ahead.
    std::chrono::seconds Wait(std::string_view address, std::string_view name) const;
    // Books a failure; returns the wait it starts (zero while failures are free).
    std::chrono::seconds Failed(std::string_view address, std::string_view name);
    void Succeeded(std::string_view address, std::string_view name);

    static constexpr int FreeFailures = 4;
    static constexpr std::chrono::seconds FirstDelay { 30 };
    static constexpr std::chrono::seconds LongestDelay = std::chrono::minutes(15);
    static constexpr std::chrono::seconds ForgetAfter = std::chrono::hours(1);

private:
    struct Entry {
        int failures = 0;
        RealmTime waitUntil {};
        RealmTime lastFailure {};
    };

    static std::string Key(std::string_view address, std::string_view name);
    void MakeRoom(RealmTime now);

    IClock const& _clock;
    std::size_t _capacity;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace Realm::Identity
