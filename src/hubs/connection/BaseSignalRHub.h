// BaseSignalRHub: the connection a hub owns, generic listening and calling, and its seven log lines.
#pragma once

#include "hubs/connection/ISignalRHub.h"
#include "platform/net/signalr/client/HubConnection.h"

#include <array>
#include <memory>
#include <string>

namespace Data::SignalRHub {

// Main thread only. Handlers given to On and the log handlers belong to the connection current
// when they were added; a hub that replaces its connection leaves them behind with the old one.
class BaseSignalRHub : public virtual ISignalRHub {
public:
    ~BaseSignalRHub() override;

    Platform::Async::Task<void> Connect() override;
    void CloseConnection() override;
    void On(std::string method, HubHandler handler) override;
    Platform::Async::Task<void> Invoke(std::string method, std::optional<Platform::Net::MsgpackValue::List> data) override;

    Platform::Net::HubConnection& Connection() const { return *_connection; }

protected:
    explicit BaseSignalRHub(std::shared_ptr<Platform::Net::HubConnection> connection);

    // "Data.SignalRHub.EventsHub" and the like: the tag of the log lines.
    virtual std::string FullName() const = 0;

    void AddLogHandlers();
    void RemoveLogHandlers();
    void ReplaceConnection(std::shared_ptr<Platform::Net::HubConnection> connection);
    std::shared_ptr<Platform::Net::HubConnection> const& ConnectionPointer() const { return _connection; }

    std::string _logTag;

private:
    std::shared_ptr<Platform::Net::HubConnection> _connection;
    // The connection the log handlers were added to, and their ids there.
    std::weak_ptr<Platform::Net::HubConnection> _loggedConnection;
    std::array<std::uint64_t, 7> _logHandlers {};
};

} // namespace Data::SignalRHub
