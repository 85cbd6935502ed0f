// ResponseCache: answers kept per player until the next committed write.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Realm::Api {

// Thread-safe. An entry is served only while the database's write generation is the one it was
// made under, so a cached answer never outlives a change; bounded by dropping everything.
class ResponseCache {
public:
    std::optional<std::string> Find(std::string const& key, std::uint64_t generation);
    void Store(std::string key, std::uint64_t generation, std::string text);

    static constexpr size_t MaxEntries = 4096;

private:
    struct Entry {
        std::uint64_t generation;
        std::string text;
    };
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace Realm::Api
