// EventsHub: the first connect, and the rebuilt connection for every later one.
#include "hubs/connection/EventsHub.h"

#include "hubs/connection/HeaderTokenAuthProvider.h"

namespace Data::SignalRHub {

using Platform::Net::HubConnectionState;

namespace {

// Runs the events hub on connections from the factory and sends the access token as a bearer
// header. The first Connect starts the connection made in the constructor; a later one leaves it
// closing and starts a replacement with a new provider. Handlers added through On or OnReconnected
// are not carried over.
std::shared_ptr<HeaderTokenAuthProvider> BearerProvider(Platform::Net::HubConnection const& connection, std::string accessToken)
{
    return std::make_shared<HeaderTokenAuthProvider>(&connection, EventsHub::TokenHeader, "Bearer", std::move(accessToken));
}

} // namespace

EventsHub::EventsHub(EventsHubConnectionFactory& connectionFactory)
    : BaseSignalRHub(connectionFactory.Create())
    , _connectionFactory(connectionFactory)
{
    AddLogHandlers();
}

Platform::Async::Task<void> EventsHub::Connect(std::string accessToken)
{
    // An unstarted connection is used as it is, so handlers added before the first Connect stay in
    // effect.
    if (Connection().State() == HubConnectionState::Initial) {
        Connection().SetAuthenticationProvider(BearerProvider(Connection(), std::move(accessToken)));
        return Connection().ConnectAsync();
    }
    Connection().StartClose();
    ReplaceConnection(_connectionFactory.Create());
    // Removal goes by the remembered logged connection, so it still reaches the old one after the
    // replacement.
    RemoveLogHandlers();
    AddLogHandlers();
    Connection().SetAuthenticationProvider(BearerProvider(Connection(), std::move(accessToken)));
    return Connection().ConnectAsync();
}

HubSubscriptionId EventsHub::OnReconnected(std::function<void()> callback)
{
    return AddTo(
        &Platform::Net::HubConnection::OnReconnected, [callback = std::move(callback)](Platform::Net::HubConnection&) { callback(); });
}

} // namespace Data::SignalRHub
