// MessagePackHubProtocol: hub messages as MessagePack arrays, framed by their length prefix.
#pragma once

#include "platform/net/signalr/HubMessage.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Net {

// Stateless and shared by both ends of a connection. Layouts, by message type:
//   1 Invocation        [1, headers, id or nil, target, [arguments], [stream ids]?]
//   2 StreamItem        [2, headers, id, item]
//   3 Completion        [3, headers, id, kind, result?]   kind 1 error text, 2 void, 3 result
//   4 StreamInvocation  [4, headers, id, target, [arguments], [stream ids]?]
//   5 CancelInvocation  [5, headers, id]
//   6 Ping              [6]
//   7 Close             [7, error or nil, allow reconnect?]
// Trailing elements are ignored, so newer peers can add fields.
class MessagePackHubProtocol {
public:
    static constexpr std::string_view Name = "messagepack";
    static constexpr int Version = 1;

    // Appends the length prefix and the encoded message.
    static void Write(HubMessage const& message, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Write(HubMessage const& message);
    // Only the message array itself, without the length prefix.
    static std::vector<std::uint8_t> WritePayload(HubMessage const& message);

    // One payload (what HubFrameReader yields). Throws HubProtocolError when the bytes are not
    // MessagePack, not an array, or do not match their type's layout; an unknown type gives
    // UnknownMessage.
    static HubMessage Parse(std::span<std::uint8_t const> payload);
    static HubMessage FromValue(MsgpackValue value);
    static MsgpackValue ToValue(HubMessage const& message);

    // A one-line JSON-like rendering for logs: {"type":1,"target":"Init","arguments":[…]}.
    static std::string Render(HubMessage const& message);
};

} // namespace Platform::Net
