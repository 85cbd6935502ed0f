// ISignalRHub: what the repositories do with a hub connection: connect, close, listen and call.
#pragma once

#include "platform/async/Task.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <functional>
#include <optional>
#include <string>

namespace Data::SignalRHub {

// A handler receives the first argument of the server's invocation (nil when it sent none).
using HubHandler = std::function<void(Platform::Net::MsgpackValue const& data)>;

class ISignalRHub {
public:
    virtual ~ISignalRHub() = default;

    virtual Platform::Async::Task<void> Connect() = 0;
    virtual void CloseConnection() = 0;
    virtual void On(std::string method, HubHandler handler) = 0;
    // No data: an invocation without arguments; a list: exactly one argument, that list.
    virtual Platform::Async::Task<void> Invoke(std::string method, std::optional<Platform::Net::MsgpackValue::List> data) = 0;
};

} // namespace Data::SignalRHub
