// IHub: a hub's methods and its view of connections coming and going.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"

#include <memory>
#include <optional>
#include <string>

namespace Realm::Hubs {

class HubConnection;

// Called on the connection's transport thread; several connections call in at once, so a hub
// keeps its shared state behind its own lock. Invoke returns the completion's result (nothing for
// a void method) or throws HubError, whose text the caller receives; any other exception reaches
// the caller as a generic error and is not shown.
class IHub {
public:
    virtual ~IHub() = default;
    virtual void OnConnected(const std::shared_ptr<HubConnection>& connection) = 0;
    virtual std::optional<Platform::Net::MsgpackValue> Invoke(
        const std::shared_ptr<HubConnection>& connection, const std::string& method, const Platform::Net::MsgpackValue::List& arguments)
        = 0;
    virtual void OnDisconnected(const std::shared_ptr<HubConnection>& connection) = 0;
};

} // namespace Realm::Hubs
