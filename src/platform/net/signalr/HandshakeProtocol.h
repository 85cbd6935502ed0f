// HandshakeProtocol: the JSON texts, ended by the record separator 0x1E, that open a hub connection.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform::Net {

struct HandshakeRequest {
    std::string protocol;
    int version = 0;
};

struct HandshakeResponse {
    // Set when the server refused the connection.
    std::optional<std::string> error;
};

// The client sends {"protocol":"messagepack","version":1}<RS>; the server answers {}<RS> or
// {"error":"…"}<RS>. Bytes after the separator already belong to the message stream, so the
// parsers report how much they consumed. Both parsers return nothing until the separator has
// arrived and throw HubProtocolError for malformed JSON or a handshake larger than MaxSize.
class HandshakeProtocol {
public:
    static constexpr char RecordSeparator = '\x1e';
    static constexpr std::size_t MaxSize = 4096;

    static std::string WriteRequest(std::string_view protocol = "messagepack", int version = 1);
    static std::string WriteResponse(std::optional<std::string> const& error = std::nullopt);

    static std::optional<HandshakeRequest> TryParseRequest(std::span<std::uint8_t const> bytes, std::size_t& consumed);
    static std::optional<HandshakeResponse> TryParseResponse(std::span<std::uint8_t const> bytes, std::size_t& consumed);
};

} // namespace Platform::Net
