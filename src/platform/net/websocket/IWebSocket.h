// IWebSocket: a client WebSocket whose every notice arrives on the main thread.
#pragma once

#include "platform/net/websocket/WebSocketError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Net {

using WebSocketHeaders = std::vector<std::pair<std::string, std::string>>;

// All methods are called on the main thread. Callbacks run from the main-thread dispatcher, never
// inside a method call: onOpen once (with the failure, if any), then onMessage per received
// message, then onClose once (no error for a clean close by either side). After Abort() or the
// destructor no callback runs any more.
class IWebSocket {
public:
    struct Callbacks {
        std::function<void(std::optional<WebSocketError>)> onOpen;
        std::function<void(std::vector<std::uint8_t> data, bool text)> onMessage;
        std::function<void(std::optional<WebSocketError>)> onClose;
    };

    virtual ~IWebSocket() = default;

    // Dials the address (ws:// or wss://, certificates verified) and upgrades with the headers.
    virtual void Open(std::string url, WebSocketHeaders headers, Callbacks callbacks) = 0;
    virtual void Send(std::vector<std::uint8_t> data, bool text) = 0;
    // Sends what is queued, then the close frame; onClose follows the peer's answer.
    virtual void Close() = 0;
    virtual void Abort() = 0;
};

} // namespace Platform::Net
