// IHubTransport: what a hub connection needs of the socket under it.
#pragma once

#include <cstdint>
#include <vector>

namespace Realm::Hubs {

// Both calls may come from any thread and must not block; the transport queues and sends in
// order. Close sends what is queued, then closes the socket.
class IHubTransport {
public:
    virtual ~IHubTransport() = default;
    virtual void Send(std::vector<std::uint8_t> frame) = 0;
    virtual void Close() = 0;
};

} // namespace Realm::Hubs
