// PveHub: connecting with the session token, the forced reconnect, and the three callback properties.
#include "hubs/connection/PveHub.h"

#include "hubs/connection/HeaderTokenAuthProvider.h"

namespace Data::SignalRHub {

using Platform::Net::HubConnection;

namespace {

// Runs the battle hub on connections from the factory, with the session token sent bare because
// the scheme is empty. Connect starts the current connection, while ForceReconnect closes it and
// carries only the token and the log handlers over to a new one. The three callback setters share
// Replace, which keeps one subscription id per event.
std::shared_ptr<HeaderTokenAuthProvider> SessionTokenProvider(HubConnection const& connection, std::optional<std::string> token)
{
    return std::make_shared<HeaderTokenAuthProvider>(&connection, PveHub::TokenHeader, "", std::move(token));
}

} // namespace

PveHub::PveHub(PveHubConnectionFactory& connectionFactory)
    : BaseSignalRHub(connectionFactory.Create())
    , _connectionFactory(connectionFactory)
{
    AddLogHandlers();
}

Platform::Async::Task<void> PveHub::Connect(std::string pveSessionToken)
{
    Connection().SetAuthenticationProvider(SessionTokenProvider(Connection(), std::move(pveSessionToken)));
    return Connection().ConnectAsync();
}

Platform::Async::Task<void> PveHub::ForceReconnect()
{
    // Copied out before the connection is replaced, because the provider belongs to the old one.
    // With no provider, or one for another header, it stays empty and no token header is sent.
    std::optional<std::string> token;
    auto const* provider = dynamic_cast<HeaderTokenAuthProvider const*>(Connection().AuthenticationProvider());
    if (provider && provider->Header() == TokenHeader)
        token = provider->Token();

    auto closing = ConnectionPointer()->CloseAsync();
    co_await std::move(closing);

    ReplaceConnection(_connectionFactory.Create());
    // The log handlers leave the old connection only after its close was awaited, so they are
    // still attached while it closes.
    RemoveLogHandlers();
    AddLogHandlers();
    Connection().SetAuthenticationProvider(SessionTokenProvider(Connection(), std::move(token)));
    auto connecting = Connection().ConnectAsync();
    co_await std::move(connecting);
}

template<typename Signature, typename Callback>
void PveHub::Replace(HubSubscriptionId& installed, Platform::Net::HubEvent<Signature> HubConnection::*event, Callback callback)
{
    // The id is reset to 0 before anything is added, so an empty callback leaves no stale id
    // behind.
    Off(std::exchange(installed, 0));
    if (callback)
        installed = AddTo(event, std::move(callback));
}

void PveHub::OnCloseConnection(ConnectionCallback callback)
{
    Replace(_onCloseConnection, &HubConnection::OnClosed, std::move(callback));
}

void PveHub::OnReconnecting(ReconnectingCallback callback)
{
    Replace(_onReconnecting, &HubConnection::OnReconnecting, std::move(callback));
}

void PveHub::OnReconnected(ConnectionCallback callback)
{
    Replace(_onReconnected, &HubConnection::OnReconnected, std::move(callback));
}

} // namespace Data::SignalRHub
