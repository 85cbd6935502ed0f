// AssetBundleReader: walking the archive with every length checked against what is left.
#include "api/AssetBundleReader.h"

#include "api/exceptions/AssetBundleException.h"

#include <cstring>

namespace Data {

namespace {

// Parses a bundle in one forward pass. Read checks the magic and version, then takes each name and
// data block through a Cursor, which owns the position and throws before any step past the end.
// Entries are copied out, so the result does not depend on the input bytes.
constexpr char Magic[8] = { 'R', 'H', 'B', 'U', 'N', 'D', 'L', 'E' };

class Cursor {
public:
    explicit Cursor(std::vector<std::uint8_t> const& bytes)
        : _bytes(bytes)
    {
    }

    // Lowest byte first: 01 02 read with width 2 gives 1 + 2 * 256 = 513. The width may be at most
    // 4, the size of the result.
    std::uint32_t Number(int width)
    {
        Need(static_cast<std::size_t>(width));
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<std::uint32_t>(_bytes[_at + static_cast<std::size_t>(i)]) << (8 * i);
        _at += static_cast<std::size_t>(width);
        return value;
    }

    std::vector<std::uint8_t>::const_iterator Take(std::size_t length)
    {
        Need(length);
        auto const from = _bytes.begin() + static_cast<std::ptrdiff_t>(_at);
        _at += length;
        return from;
    }

    std::size_t Left() const { return _bytes.size() - _at; }

private:
    void Need(std::size_t length) const
    {
        // Compared with what is left rather than by adding to the position, so a huge length
        // cannot wrap around; the position never passes the end.
        if (length > Left())
            throw Exceptions::AssetBundleException("truncated at byte " + std::to_string(_at));
    }

    std::vector<std::uint8_t> const& _bytes;
    std::size_t _at = 0;
};

} // namespace

std::vector<AssetBundleReader::Entry> AssetBundleReader::Read(std::vector<std::uint8_t> const& bytes)
{
    // The size test comes first so that the comparison never reads past a short input.
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        throw Exceptions::AssetBundleException("not a bundle");
    Cursor cursor(bytes);
    cursor.Take(sizeof Magic);
    if (auto const version = cursor.Number(4); version != 1)
        throw Exceptions::AssetBundleException("unknown version " + std::to_string(version));
    auto const count = cursor.Number(4);
    std::vector<Entry> entries;
    // Every entry takes at least six bytes: a count beyond that cannot be honest.
    if (count > cursor.Left() / 6)
        throw Exceptions::AssetBundleException("truncated: " + std::to_string(count) + " entries announced");
    // Reserved only after the count was checked: 60 bytes left allow at most 10 entries, so a
    // false count cannot demand a huge allocation.
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto const nameLength = cursor.Number(2);
        auto const name = cursor.Take(nameLength);
        Entry entry { std::string(name, name + nameLength), {} };
        auto const dataLength = cursor.Number(4);
        auto const data = cursor.Take(dataLength);
        entry.Data.assign(data, data + dataLength);
        entries.push_back(std::move(entry));
    }
    if (cursor.Left() != 0)
        throw Exceptions::AssetBundleException(std::to_string(cursor.Left()) + " bytes after the last entry");
    return entries;
}

} // namespace Data
