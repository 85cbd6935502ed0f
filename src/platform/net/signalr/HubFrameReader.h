// HubFrameReader: splits the byte stream of a binary hub connection into length-prefixed messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Net {

// Each message travels as a varint length (7 bits a byte, low bits first, at most five bytes)
// followed by that many bytes. A transport frame may hold several messages, or a part of one;
// the reader keeps what is incomplete until the next Append. Not thread-safe.
class HubFrameReader {
public:
    static constexpr std::size_t MaxPrefixBytes = 5;
    static constexpr std::size_t DefaultMaxMessageSize = 16 * 1024 * 1024;

    explicit HubFrameReader(std::size_t maxMessageSize = DefaultMaxMessageSize)
        : _maxMessageSize(maxMessageSize)
    {
    }

    // Appends the length prefix for a payload of `size` bytes.
    static void WritePrefix(std::size_t size, std::vector<std::uint8_t>& out);

    void Append(std::span<std::uint8_t const> bytes);
    // The next complete payload, or nothing when more bytes are needed. The view stays valid until
    // the next Append. Throws HubProtocolError for a prefix longer than five bytes or a length
    // above the limit; the reader is then unusable.
    std::optional<std::span<std::uint8_t const>> Next();

    // True when bytes of an unfinished message are waiting (a stream that ends now was cut short).
    bool HasPartial() const { return _read < _buffer.size(); }

private:
    std::size_t _maxMessageSize;
    std::vector<std::uint8_t> _buffer;
    std::size_t _read = 0;
};

} // namespace Platform::Net
