// AssetBundleReader: the entries of a picture bundle as the game server serves it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Data {

// Layout, all integers little-endian: "RHBUNDLE", u32 version (1), u32 entry count, then per
// entry u16 name length, the UTF-8 name, u32 data length, the data (an encoded picture). The
// whole archive is checked before any entry is returned: a truncated, foreign or later-version
// archive, or bytes left over after the last entry, raise AssetBundleException.
class AssetBundleReader {
public:
    struct Entry {
        std::string Name;
        std::vector<std::uint8_t> Data;
    };

    static std::vector<Entry> Read(std::vector<std::uint8_t> const& bytes);
};

} // namespace Data
