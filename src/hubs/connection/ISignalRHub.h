// ISignalRHub: what the repositories do with a hub connection: connect, close, listen and call.
#pragma once

#include "platform/async/Task.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Data::SignalRHub {

// A handler receives the first argument of the server's invocation (nil when it sent none).
using HubHandler = std::function<void(Platform::Net::MsgpackValue const& data)>;
// Names one handler or callback a hub added, on whichever connection it was added to.
using HubSubscriptionId = std::uint64_t;

class ISignalRHub {
public:
    virtual ~ISignalRHub() = default;

    virtual Platform::Async::Task<void> Connect() = 0;
    virtual void CloseConnection() = 0;
    virtual HubSubscriptionId On(std::string method, HubHandler handler) = 0;
    // No data: an invocation without arguments; a list: exactly one argument, that list.
    virtual Platform::Async::Task<void> Invoke(std::string method, std::optional<Platform::Net::MsgpackValue::List> data) = 0;
    // Removes a handler On added; an unknown or removed id does nothing.
    virtual void Off(HubSubscriptionId subscription) = 0;
};

} // namespace Data::SignalRHub
