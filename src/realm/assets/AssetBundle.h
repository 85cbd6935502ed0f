// AssetBundle: the hero picture archive served as "cardsassetbundle-android" (format in docs/realm.md).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Realm::Assets {

// Layout, all integers little-endian: "RHBUNDLE", u32 version (1), u32 entry count, then per
// entry u16 name length, the UTF-8 name, u32 data length, the data (a PNG).
class AssetBundle {
public:
    using Entry = std::pair<std::string, std::vector<std::uint8_t>>;

    static std::vector<std::uint8_t> Write(std::vector<Entry> const& entries);
    // Throws std::runtime_error for a damaged archive.
    static std::vector<Entry> Read(std::vector<std::uint8_t> const& bytes);

    // Every portrait the catalogue can show: names × evolution levels × multipliers 1 and 1.5.
    static std::vector<std::uint8_t> BuildHeroBundle(int portraitSize);
    // The client's icon name: "name-<Name>_evo-<n>_mult-<m>", the multiplier written shortest,
    // with a point, and 1 for anything below 1.
    static std::string IconName(std::string const& name, int evoLevel, double multiplier);
};

} // namespace Realm::Assets
