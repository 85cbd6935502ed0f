// PveHub: connecting with the session token, the forced reconnect, and the three callback properties.
#include "hubs/connection/PveHub.h"

#include "hubs/connection/PveHubAuthProvider.h"

namespace Data::SignalRHub {

using Platform::Net::HubConnection;

PveHub::PveHub(PveHubConnectionFactory& connectionFactory)
    : BaseSignalRHub(connectionFactory.Create()), _connectionFactory(connectionFactory)
{
    AddLogHandlers();
}

Platform::Async::Task<void> PveHub::Connect(std::string pveSessionToken)
{
    Connection().SetAuthenticationProvider(std::make_shared<PveHubAuthProvider>(&Connection(), std::move(pveSessionToken)));
    return Connection().ConnectAsync();
}

Platform::Async::Task<void> PveHub::ForceReconnect()
{
    std::optional<std::string> token;
    if (auto const* provider = dynamic_cast<PveHubAuthProvider const*>(Connection().AuthenticationProvider()))
        token = provider->PveSessionToken;

    auto closing = ConnectionPointer()->CloseAsync();
    co_await std::move(closing);

    ReplaceConnection(_connectionFactory.Create());
    RemoveLogHandlers();
    AddLogHandlers();
    Connection().SetAuthenticationProvider(std::make_shared<PveHubAuthProvider>(&Connection(), std::move(token)));
    auto connecting = Connection().ConnectAsync();
    co_await std::move(connecting);
}

void PveHub::OnCloseConnection(ConnectionCallback callback)
{
    auto const& connection = ConnectionPointer();
    if (_onCloseConnection.connection.lock() == connection)
        connection->OnClosed.Remove(_onCloseConnection.id);
    _onCloseConnection = { callback, connection, connection->OnClosed.Add(callback) };
}

void PveHub::OnReconnecting(ReconnectingCallback callback)
{
    auto const& connection = ConnectionPointer();
    if (_onReconnecting.connection.lock() == connection)
        connection->OnReconnecting.Remove(_onReconnecting.id);
    _onReconnecting = { callback, connection, connection->OnReconnecting.Add(callback) };
}

void PveHub::OnReconnected(ConnectionCallback callback)
{
    auto const& connection = ConnectionPointer();
    if (_onReconnected.connection.lock() == connection)
        connection->OnReconnected.Remove(_onReconnected.id);
    _onReconnected = { callback, connection, connection->OnReconnected.Add(callback) };
}

} // namespace Data::SignalRHub
