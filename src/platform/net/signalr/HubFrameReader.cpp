// HubFrameReader: varint length prefixes, written and read.
#include "platform/net/signalr/HubFrameReader.h"

#include "platform/net/signalr/HubProtocolError.h"

#include <string>

namespace Platform::Net {

// Frames outgoing payloads with a varint length and cuts incoming bytes back into payloads. Append
// collects bytes and Next hands out one payload per call, moving _read past it; the bytes leave
// the buffer only at the next Append. WritePrefix is the writing side: 300 becomes AC 02, the low
// seven bits (44) with the continuation bit, then 2.
void HubFrameReader::WritePrefix(std::size_t size, std::vector<std::uint8_t>& out)
{
    do {
        std::uint8_t byte = size & 0x7F;
        size >>= 7;
        if (size != 0)
            byte |= 0x80;
        out.push_back(byte);
    } while (size != 0);
}

void HubFrameReader::Append(std::span<std::uint8_t const> bytes)
{
    if (_read > 0) {
        // Drop what has been handed out; callers were told their views end here.
        _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_read));
        _read = 0;
    }
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<std::span<std::uint8_t const>> HubFrameReader::Next()
{
    std::size_t const available = _buffer.size() - _read;
    std::uint64_t length = 0;
    std::size_t prefix = 0;
    for (;;) {
        if (prefix == available)
            return std::nullopt;
        if (prefix == MaxPrefixBytes)
            throw HubProtocolError("message length prefix is longer than five bytes");
        std::uint8_t const byte = _buffer[_read + prefix];
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * prefix);
        ++prefix;
        if ((byte & 0x80) == 0)
            break;
    }
    if (length > _maxMessageSize)
        throw HubProtocolError("message of " + std::to_string(length) + " bytes exceeds the limit of " + std::to_string(_maxMessageSize));
    // Nothing is consumed until the payload is whole: _read still points at the prefix, which the
    // next call decodes again. Subtracting cannot wrap, since prefix never exceeds available.
    if (available - prefix < length)
        return std::nullopt;
    std::span<std::uint8_t const> payload(_buffer.data() + _read + prefix, static_cast<std::size_t>(length));
    _read += prefix + static_cast<std::size_t>(length);
    return payload;
}

} // namespace Platform::Net
