// AssetBundleReader: a whole archive gives its entries in order; every kind of damage is refused
// before any entry is handed out.
#include "api/AssetBundleReader.h"

#include "api/exceptions/AssetBundleException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds archives byte by byte, then checks that the reader returns the entries of an intact one
// and throws AssetBundleException for each damaged one. The two Put overloads append a
// little-endian number of the given width and raw text; Bundle joins them into magic, version,
// entry count and then, per entry, name length, name, data length and data.
void Put(Bytes& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put(Bytes& out, std::string const& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// The header takes 8 + 4 + 4 = 16 bytes, and each entry 2 + name + 4 + data; the damage test
// computes its offsets from these widths. Lengths count bytes, not letters.
Bytes Bundle(std::vector<std::pair<std::string, std::string>> const& entries, std::uint32_t version = 1)
{
    Bytes out;
    Put(out, "RHBUNDLE");
    Put(out, version, 4);
    Put(out, entries.size(), 4);
    for (auto const& [name, data] : entries) {
        Put(out, name.size(), 2);
        Put(out, name);
        Put(out, data.size(), 4);
        Put(out, data);
    }
    return out;
}

} // namespace

TEST(AssetBundleReader, GivesEveryEntryWithItsNameAndBytesInOrder)
{
    // The explicit length 3 matters: built from the literal alone, the string would end at its
    // leading zero byte.
    auto const entries = Data::AssetBundleReader::Read(Bundle(
        { { "name-archer_evo-0_mult-1", "\x89PNG-one" }, { "name-archer_evo-0_mult-1.5", "" }, { "имя", std::string("\0\1\2", 3) } }));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "name-archer_evo-0_mult-1");
    EXPECT_EQ(std::string(entries[0].Data.begin(), entries[0].Data.end()), "\x89PNG-one");
    EXPECT_EQ(entries[1].Name, "name-archer_evo-0_mult-1.5");
    EXPECT_TRUE(entries[1].Data.empty());
    EXPECT_EQ(entries[2].Name, "имя");
    EXPECT_EQ(entries[2].Data, (Bytes { 0, 1, 2 }));
    EXPECT_TRUE(Data::AssetBundleReader::Read(Bundle({})).empty());
}

TEST(AssetBundleReader, RefusesEveryKindOfDamage)
{
    auto const whole = Bundle({ { "name-archer_evo-0_mult-1", "picture" }, { "name-wolf_evo-1_mult-1", "another" } });
    struct Case {
        char const* name;
        Bytes bytes;
    };
    auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)); };
    auto countOf = [&](std::uint32_t count) {
        Bytes changed = whole;
        // The count starts at offset 12, behind 8 bytes of magic and 4 of version, lowest byte
        // first.
        for (int i = 0; i < 4; ++i)
            changed[12 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
        return changed;
    };
    auto withTail = whole;
    withTail.push_back(0);
    auto foreign = whole;
    foreign[0] = 'X';
    // The cuts follow the layout: 16 + 2 + 5 = 23 stops after five of the first name's 24 bytes,
    // and 16 + 2 + 24 + 2 = 44 stops halfway through the four-byte data length. A count of one
    // less leaves the second entry as surplus bytes.
    Case const cases[] = {
        { "empty", {} },
        { "magic only", cut(8) },
        { "foreign magic", foreign },
        { "a later version", Bundle({ { "a", "b" } }, 2) },
        { "cut inside the count", cut(14) },
        { "cut inside a name", cut(16 + 2 + 5) },
        { "cut inside a data length", cut(16 + 2 + 24 + 2) },
        { "cut inside the last picture", cut(whole.size() - 1) },
        { "a count of one more", countOf(3) },
        { "a count far beyond the size", countOf(0xFFFFFFFFu) },
        { "a byte after the last entry", withTail },
        { "a count of one less", countOf(1) },
    };
    for (auto const& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Data::AssetBundleReader::Read(bytes), Data::Exceptions::AssetBundleException);
    }
}
