// SignInThrottle: the table of failed sign-ins and its delays.
#include "realm/identity/SignInThrottle.h"

#include <algorithm>

namespace Realm::Identity {

// Keeps a failure count and a wait deadline per key under one mutex. A caller asks Wait before
// checking a password, then reports Failed, which extends the deadline, or Succeeded, which drops
// the entry. Capacity is raised to at least 1 so that MakeRoom has an entry to evict whenever it
// must.
SignInThrottle::SignInThrottle(IClock const& clock, std::size_t capacity)
    : _clock(clock)
    , _capacity(std::max<std::size_t>(capacity, 1))
{
}

std::string SignInThrottle::Key(std::string_view address, std::string_view name)
{
    std::string key(address);
    // The separator keeps ("ab", "c") and ("a", "bc") from sharing an entry.
    key += '\n';
    key += name;
    return key;
}

std::chrono::seconds SignInThrottle::Wait(std::string_view address, std::string_view name) const
{
    RealmTime const now = _clock.Now();
    std::lock_guard lock(_mutex);
    auto found = _entries.find(Key(address, name));
    if (found == _entries.end() || found->second.waitUntil <= now)
        return {};
    // Rounding up means a wait with a fraction of a second left reads as 1, not as zero.
    return std::chrono::ceil<std::chrono::seconds>(found->second.waitUntil - now);
}

std::chrono::seconds SignInThrottle::Failed(std::string_view address, std::string_view name)
{
    RealmTime const now = _clock.Now();
    std::lock_guard lock(_mutex);
    std::string key = Key(address, name);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        MakeRoom(now);
        found = _entries.emplace(std::move(key), Entry {}).first;
    }
    Entry& entry = found->second;
    if (entry.failures > 0 && now - entry.lastFailure >= ForgetAfter)
        entry = Entry {};
    ++entry.failures;
    entry.lastFailure = now;
    if (entry.failures <= FreeFailures)
        return {};
    // The fifth failure gives 0 doublings and 30 s, the sixth 60 s, the ninth 480 s; the tenth
    // would give 960 s and is cut to 900. The limit of 10 keeps the shift in range however many
    // failures pile up.
    int const doublings = std::min(entry.failures - FreeFailures - 1, 10);
    std::chrono::seconds const delay = std::min(LongestDelay, FirstDelay * (1 << doublings));
    entry.waitUntil = now + delay;
    return delay;
}

void SignInThrottle::Succeeded(std::string_view address, std::string_view name)
{
    std::lock_guard lock(_mutex);
    _entries.erase(Key(address, name));
}

// Failed calls this with _mutex already held, so it must not lock again.
void SignInThrottle::MakeRoom(RealmTime now)
{
    if (_entries.size() < _capacity)
        return;
    std::erase_if(_entries, [&](auto const& item) { return now - item.second.lastFailure >= ForgetAfter; });
    if (_entries.size() < _capacity)
        return;
    // Full of recent failures (a flood of names): the stalest pair makes way.
    auto stalest = std::min_element(
        _entries.begin(), _entries.end(), [](auto const& a, auto const& b) { return a.second.lastFailure < b.second.lastFailure; });
    _entries.erase(stalest);
}

} // namespace Realm::Identity
