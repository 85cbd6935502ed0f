// BeastWebSocket: IWebSocket on Boost.Beast, with its own I/O thread.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/net/websocket/IWebSocket.h"

#include <memory>
#include <string>

namespace Platform::Net {

struct BeastWebSocketOptions {
    // Extra trusted certificates (PEM) on top of the system's, for private or test servers.
    std::string extraCertificatesPem;
    std::size_t maxMessageSize = 16 * 1024 * 1024;
};

// One connection per object. Network work runs on a thread the object owns; results are posted
// to the dispatcher. The destructor aborts the connection and joins the thread.
class BeastWebSocket final : public IWebSocket {
public:
    explicit BeastWebSocket(
        BeastWebSocketOptions options = {}, Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance());
    ~BeastWebSocket() override;

    void Open(std::string url, WebSocketHeaders headers, Callbacks callbacks) override;
    void Send(std::vector<std::uint8_t> data, bool text) override;
    void Close() override;
    void Abort() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Net
