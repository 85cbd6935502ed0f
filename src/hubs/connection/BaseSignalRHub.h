// BaseSignalRHub: the connection a hub owns, generic listening and calling, and its seven log lines.
#pragma once

#include "hubs/connection/ISignalRHub.h"
#include "platform/net/signalr/client/HubConnection.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Data::SignalRHub {

// Main thread only. Handlers given to On and the log handlers belong to the connection current
// when they were added; a hub that replaces its connection leaves them behind with the old one.
// Whatever a hub added it takes off again when it dies, from every connection that still lives:
// a connection it leaves closing outlives it and raises its closed event later.
class BaseSignalRHub : public virtual ISignalRHub {
public:
    ~BaseSignalRHub() override;

    Platform::Async::Task<void> Connect() override;
    void CloseConnection() override;
    HubSubscriptionId On(std::string method, HubHandler handler) override;
    Platform::Async::Task<void> Invoke(std::string method, std::optional<Platform::Net::MsgpackValue::List> data) override;
    void Off(HubSubscriptionId subscription) override;

    Platform::Net::HubConnection& Connection() const { return *_connection; }

protected:
    explicit BaseSignalRHub(std::shared_ptr<Platform::Net::HubConnection> connection);

    // "Data.SignalRHub.EventsHub" and the like: the tag of the log lines.
    virtual std::string FullName() const = 0;

    void AddLogHandlers();
    void RemoveLogHandlers();
    void ReplaceConnection(std::shared_ptr<Platform::Net::HubConnection> connection);
    std::shared_ptr<Platform::Net::HubConnection> const& ConnectionPointer() const { return _connection; }

    // Adds `handler` to one event of the current connection; Off takes it off again.
    template<typename Signature, typename Handler>
    HubSubscriptionId AddTo(Platform::Net::HubEvent<Signature> Platform::Net::HubConnection::*event, Handler handler)
    {
        auto const id = ((*_connection).*event).Add(std::move(handler));
        return Track(_connection, [event, id](Platform::Net::HubConnection& connection) { (connection.*event).Remove(id); });
    }

    std::string _logTag;

private:
    // Remembers how to take off again what was added to `connection`.
    HubSubscriptionId Track(
        std::shared_ptr<Platform::Net::HubConnection> const& connection, std::function<void(Platform::Net::HubConnection&)> remove);

    struct Subscription {
        std::weak_ptr<Platform::Net::HubConnection> connection;
        std::function<void(Platform::Net::HubConnection&)> remove;
    };

    std::shared_ptr<Platform::Net::HubConnection> _connection;
    std::map<HubSubscriptionId, Subscription> _subscriptions;
    HubSubscriptionId _lastSubscription = 0;
    // The connection the log handlers were last added to, and their subscriptions.
    std::weak_ptr<Platform::Net::HubConnection> _loggedConnection;
    std::array<HubSubscriptionId, 7> _logHandlers {};
};

} // namespace Data::SignalRHub
