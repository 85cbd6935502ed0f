// MsgpackCodec: MessagePack bytes to MsgpackValue trees and back.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Net {

// Stateless. Decoding refuses malformed, truncated or over-nested input with HubProtocolError and
// never trusts a container's declared size for allocation.
class MsgpackCodec {
public:
    static constexpr std::size_t MaxDepth = 64;

    static void Encode(MsgpackValue const& value, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Encode(MsgpackValue const& value);

    // The bytes must hold exactly one value.
    static MsgpackValue Decode(std::span<std::uint8_t const> bytes);
};

} // namespace Platform::Net
