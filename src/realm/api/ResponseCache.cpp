// ResponseCache: generation-checked entries.
#include "realm/api/ResponseCache.h"

namespace Realm::Api {

// Keeps one text per key with its generation; both methods lock the same mutex, and Find hands out
// a copy.
std::optional<std::string> ResponseCache::Find(std::string const& key, std::uint64_t generation)
{
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end() || found->second.generation != generation)
        return std::nullopt;
    return found->second.text;
}

void ResponseCache::Store(std::string key, std::uint64_t generation, std::string text)
{
    std::lock_guard lock(_mutex);
    // Stale entries stay until overwritten or cleared here; a full map is emptied even when the
    // key is already present.
    if (_entries.size() >= MaxEntries)
        _entries.clear();
    _entries[std::move(key)] = Entry { generation, std::move(text) };
}

} // namespace Realm::Api
