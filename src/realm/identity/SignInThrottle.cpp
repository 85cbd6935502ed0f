// SignInThrottle: the table of failed sign-ins and its delays.
#include "realm/identity/SignInThrottle.h"

#include <algorithm>

namespace Realm::Identity {

SignInThrottle::SignInThrottle(IClock const& clock, std::size_t capacity)
    : _clock(clock)
    , _capacity(std::max<std::size_t>(capacity, 1))
{
}

std::string SignInThrottle::Key(std::string_view address, std::string_view name)
{
    std::string key(address);
    key += '\n';
    key += name;
    return key;
}

std::int64_t SignInThrottle::Wait(std::string_view address, std::string_view name) const
{
    std::int64_t const now = _clock.NowMilliseconds();
    std::lock_guard lock(_mutex);
    auto found = _entries.find(Key(address, name));
    if (found == _entries.end() || found->second.waitUntilMs <= now)
        return 0;
    return (found->second.waitUntilMs - now + 999) / 1000;
}

std::int64_t SignInThrottle::Failed(std::string_view address, std::string_view name)
{
    std::int64_t const now = _clock.NowMilliseconds();
    std::lock_guard lock(_mutex);
    std::string key = Key(address, name);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        MakeRoom(now);
        found = _entries.emplace(std::move(key), Entry {}).first;
    }
    Entry& entry = found->second;
    if (entry.failures > 0 && now - entry.lastFailureMs >= ForgetAfterSeconds * 1000)
        entry = Entry {};
    ++entry.failures;
    entry.lastFailureMs = now;
    if (entry.failures <= FreeFailures)
        return 0;
    int const doublings = std::min(entry.failures - FreeFailures - 1, 10);
    std::int64_t const delay = std::min(LongestDelaySeconds, FirstDelaySeconds << doublings);
    entry.waitUntilMs = now + delay * 1000;
    return delay;
}

void SignInThrottle::Succeeded(std::string_view address, std::string_view name)
{
    std::lock_guard lock(_mutex);
    _entries.erase(Key(address, name));
}

void SignInThrottle::MakeRoom(std::int64_t nowMs)
{
    if (_entries.size() < _capacity)
        return;
    std::erase_if(_entries, [&](auto const& item) { return nowMs - item.second.lastFailureMs >= ForgetAfterSeconds * 1000; });
    if (_entries.size() < _capacity)
        return;
    // Full of recent failures (a flood of names): the stalest pair makes way.
    auto stalest = std::min_element(_entries.begin(), _entries.end(),
        [](auto const& a, auto const& b) { return a.second.lastFailureMs < b.second.lastFailureMs; });
    _entries.erase(stalest);
}

} // namespace Realm::Identity
