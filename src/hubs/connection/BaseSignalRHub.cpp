// BaseSignalRHub: log handlers on the connection events, the generic On, Off and Invoke, and detaching on death.
#include "hubs/connection/BaseSignalRHub.h"

#include "core/CustomLogger.h"

#include <utility>

namespace Data::SignalRHub {

using LoggerUtils::CustomLogger;
using Platform::Net::HubConnection;
using Platform::Net::HubMessage;
using Platform::Net::HubTransportEvent;
using Platform::Net::MsgpackValue;

BaseSignalRHub::BaseSignalRHub(std::shared_ptr<HubConnection> connection)
    : _connection(std::move(connection))
{
}

BaseSignalRHub::~BaseSignalRHub()
{
    // Off first: what the closing raises must not reach handlers of a scene that is gone.
    for (auto& [id, subscription] : std::exchange(_subscriptions, {}))
        if (auto connection = subscription.connection.lock())
            subscription.remove(*connection);
    // A connection still open when the hub goes (the scene ends) is closed, not left running.
    if (_connection)
        _connection->StartClose();
}

Platform::Async::Task<void> BaseSignalRHub::Connect()
{
    return _connection->ConnectAsync();
}

void BaseSignalRHub::CloseConnection()
{
    _connection->StartClose();
    RemoveLogHandlers();
}

HubSubscriptionId BaseSignalRHub::On(std::string method, HubHandler handler)
{
    auto const id = _connection->On(method, [handler = std::move(handler)](MsgpackValue::List const& arguments) {
        handler(arguments.empty() ? MsgpackValue() : arguments.front());
    });
    return Track(_connection, [method = std::move(method), id](HubConnection& connection) { connection.Off(method, id); });
}

void BaseSignalRHub::Off(HubSubscriptionId subscription)
{
    auto const it = _subscriptions.find(subscription);
    if (it == _subscriptions.end())
        return;
    auto const removed = std::move(it->second);
    _subscriptions.erase(it);
    if (auto connection = removed.connection.lock())
        removed.remove(*connection);
}

HubSubscriptionId BaseSignalRHub::Track(std::shared_ptr<HubConnection> const& connection, std::function<void(HubConnection&)> remove)
{
    // Connections let go of since have nothing left to take off.
    std::erase_if(_subscriptions, [](auto const& entry) { return entry.second.connection.expired(); });
    auto const id = ++_lastSubscription;
    _subscriptions.emplace(id, Subscription { connection, std::move(remove) });
    return id;
}

namespace {

Platform::Async::Task<void> IgnoreResult(Platform::Async::Task<MsgpackValue> completion)
{
    (void)co_await std::move(completion);
}

} // namespace

Platform::Async::Task<void> BaseSignalRHub::Invoke(std::string method, std::optional<MsgpackValue::List> data)
{
    MsgpackValue::List arguments;
    if (data)
        arguments.emplace_back(std::move(*data));
    // Sent now, even when nobody waits for the outcome; the server's return value is of no interest.
    return IgnoreResult(_connection->InvokeAsync(std::move(method), std::move(arguments)));
}

void BaseSignalRHub::AddLogHandlers()
{
    if (_logTag.empty())
        _logTag = FullName();
    std::string const tag = "[" + _logTag + "] ";
    _loggedConnection = _connection;
    _logHandlers = {
        AddTo(&HubConnection::OnConnected, [tag](HubConnection&) { CustomLogger::Log(tag + "Connected."); }),
        AddTo(&HubConnection::OnError, [tag](HubConnection&, std::string const& error) { CustomLogger::Log(tag + "ERROR: " + error); }),
        AddTo(&HubConnection::OnMessage,
            [logTag = _logTag](HubConnection&, HubMessage const& message) {
                if (CustomLogger::IsEnabled())
                    CustomLogger::Log("[" + logTag + "] MESSAGE:\n" + HubConnection::RenderMessage(message));
                return true;
            }),
        AddTo(&HubConnection::OnTransportEvent,
            [logTag = _logTag](HubConnection&, HubTransportEvent event) {
                CustomLogger::Log("[" + logTag + "] Transport message: " + Platform::Net::ToString(event));
            }),
        AddTo(&HubConnection::OnClosed, [tag](HubConnection&) { CustomLogger::Log(tag + "Connection closed."); }),
        AddTo(&HubConnection::OnReconnecting,
            [tag](HubConnection&, std::string const& reason) { CustomLogger::Log(tag + "Trying to reconnect...\n" + reason); }),
        AddTo(&HubConnection::OnReconnected, [tag](HubConnection&) { CustomLogger::Log(tag + "Reconnected."); }),
    };
}

void BaseSignalRHub::RemoveLogHandlers()
{
    // From the current connection only: a connection left behind keeps its lines until it goes.
    if (!_connection || _loggedConnection.lock() != _connection)
        return;
    for (auto const subscription : std::exchange(_logHandlers, {}))
        Off(subscription);
    _loggedConnection.reset();
}

void BaseSignalRHub::ReplaceConnection(std::shared_ptr<HubConnection> connection)
{
    _connection = std::move(connection);
}

} // namespace Data::SignalRHub
