// BaseSignalRHub: log handlers on the connection events, and the generic On and Invoke.
#include "hubs/connection/BaseSignalRHub.h"

#include "core/CustomLogger.h"

namespace Data::SignalRHub {

using LoggerUtils::CustomLogger;
using Platform::Net::HubConnection;
using Platform::Net::HubMessage;
using Platform::Net::HubTransportEvent;
using Platform::Net::MsgpackValue;

BaseSignalRHub::BaseSignalRHub(std::shared_ptr<HubConnection> connection) : _connection(std::move(connection)) { }

BaseSignalRHub::~BaseSignalRHub()
{
    RemoveLogHandlers();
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

void BaseSignalRHub::On(std::string method, HubHandler handler)
{
    _connection->On(std::move(method), [handler = std::move(handler)](MsgpackValue::List const& arguments) {
        handler(arguments.empty() ? MsgpackValue() : arguments.front());
    });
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
    auto& c = *_connection;
    std::string const tag = "[" + _logTag + "] ";
    _loggedConnection = _connection;
    _logHandlers = {
        c.OnConnected.Add([tag](HubConnection&) { CustomLogger::Log(tag + "Connected."); }),
        c.OnError.Add([tag](HubConnection&, std::string const& error) { CustomLogger::Log(tag + "ERROR: " + error); }),
        c.OnMessage.Add([logTag = _logTag](HubConnection&, HubMessage const& message) {
            if (CustomLogger::IsEnabled())
                CustomLogger::Log("[" + logTag + "] MESSAGE:\n" + HubConnection::RenderMessage(message));
            return true;
        }),
        c.OnTransportEvent.Add([logTag = _logTag](HubConnection&, HubTransportEvent event) {
            CustomLogger::Log("[" + logTag + "] Transport message: " + Platform::Net::ToString(event));
        }),
        c.OnClosed.Add([tag](HubConnection&) { CustomLogger::Log(tag + "Connection closed."); }),
        c.OnReconnecting.Add([tag](HubConnection&, std::string const& reason) { CustomLogger::Log(tag + "Trying to reconnect...\n" + reason); }),
        c.OnReconnected.Add([tag](HubConnection&) { CustomLogger::Log(tag + "Reconnected."); }),
    };
}

void BaseSignalRHub::RemoveLogHandlers()
{
    // Ids only mean something on the connection that issued them.
    if (!_connection || _loggedConnection.lock() != _connection)
        return;
    auto& c = *_connection;
    c.OnConnected.Remove(_logHandlers[0]);
    c.OnError.Remove(_logHandlers[1]);
    c.OnMessage.Remove(_logHandlers[2]);
    c.OnTransportEvent.Remove(_logHandlers[3]);
    c.OnClosed.Remove(_logHandlers[4]);
    c.OnReconnecting.Remove(_logHandlers[5]);
    c.OnReconnected.Remove(_logHandlers[6]);
    _loggedConnection.reset();
}

void BaseSignalRHub::ReplaceConnection(std::shared_ptr<HubConnection> connection)
{
    _connection = std::move(connection);
}

} // namespace Data::SignalRHub
