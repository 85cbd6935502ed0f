// AssetBundle: archive writing and reading, and the hero bundle's contents.
#include "realm/assets/AssetBundle.h"

#include "realm/assets/HeroArt.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace Realm::Assets {

namespace {
// Packs named byte blobs into one archive, reads such archives back, and builds the one holding
// the hero portraits. After the magic come a 4-byte version and a 4-byte entry count, then for
// each entry a 2-byte name length, the name, a 4-byte data length and the data. Write and Read
// must agree on this layout, and both go through Put and Take for the numbers.
constexpr char Magic[8] = { 'R', 'H', 'B', 'U', 'N', 'D', 'L', 'E' };

// Lowest byte first, whatever the machine's own order: 0x0102 in 2 bytes gives 02 01. Higher bytes
// are dropped, so a name may have at most 65535 bytes.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Take(std::vector<std::uint8_t> const& in, size_t& at, int bytes)
{
    // Checked before any byte is read, so a failed call leaves the position where it was.
    if (at + static_cast<size_t>(bytes) > in.size())
        throw std::runtime_error("asset bundle: truncated");
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    at += static_cast<size_t>(bytes);
    return value;
}
} // namespace

std::vector<std::uint8_t> AssetBundle::Write(std::vector<Entry> const& entries)
{
    std::vector<std::uint8_t> out(Magic, Magic + 8);
    Put(out, 1, 4);
    Put(out, entries.size(), 4);
    for (auto const& [name, data] : entries) {
        Put(out, name.size(), 2);
        out.insert(out.end(), name.begin(), name.end());
        Put(out, data.size(), 4);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

std::vector<AssetBundle::Entry> AssetBundle::Read(std::vector<std::uint8_t> const& bytes)
{
    // 16 is the fixed part, 8 + 4 + 4, and so the size of a bundle without entries. The size test
    // comes first because memcmp reads 8 bytes.
    if (bytes.size() < 16 || std::memcmp(bytes.data(), Magic, 8) != 0)
        throw std::runtime_error("asset bundle: not a bundle");
    size_t at = 8;
    if (Take(bytes, at, 4) != 1)
        throw std::runtime_error("asset bundle: unknown version");
    std::uint64_t count = Take(bytes, at, 4);
    std::vector<Entry> entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        size_t nameLength = static_cast<size_t>(Take(bytes, at, 2));
        // The length comes from the input, so it is checked before iterators are formed from it.
        if (at + nameLength > bytes.size())
            throw std::runtime_error("asset bundle: truncated");
        std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + nameLength));
        at += nameLength;
        size_t dataLength = static_cast<size_t>(Take(bytes, at, 4));
        if (at + dataLength > bytes.size())
            throw std::runtime_error("asset bundle: truncated");
        entries.emplace_back(std::move(name),
            std::vector<std::uint8_t>(
                bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + dataLength)));
        at += dataLength;
    }
    return entries;
}

std::string AssetBundle::IconName(std::string const& name, int evoLevel, double multiplier)
{
    // Values below 1 share the name of 1.
    if (multiplier < 1)
        multiplier = 1;
    char text[64];
    // to_chars writes the shortest exact form and ignores the locale: 1.0 becomes "1" and 1.5
    // becomes "1.5".
    auto result = std::to_chars(text, text + sizeof text, multiplier);
    return "name-" + name + "_evo-" + std::to_string(evoLevel) + "_mult-" + std::string(text, result.ptr);
}

std::vector<std::uint8_t> AssetBundle::BuildHeroBundle(int portraitSize)
{
    // Each hero gets two pictures per evolution level, one plain and one with the birth bonus. The
    // same multiplier goes into the name and the portrait, so the two stay matched.
    std::vector<Entry> entries;
    for (auto const& hero : Rules::HeroNames())
        for (int evo = 0; evo < Rules::EvolutionLevels; ++evo)
            for (double multiplier : { 1.0, Rules::BirthBonusMultiplier })
                entries.emplace_back(IconName(hero.name, evo, multiplier),
                    PngEncoder::Encode(HeroArt::Portrait(hero.name, hero.race, hero.rarity, evo, multiplier, portraitSize)));
    return Write(entries);
}

} // namespace Realm::Assets
