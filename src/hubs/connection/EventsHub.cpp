// EventsHub: the first connect, and the rebuilt connection for every later one.
#include "hubs/connection/EventsHub.h"

#include "hubs/connection/EventsHubAuthProvider.h"

namespace Data::SignalRHub {

using Platform::Net::HubConnectionState;

EventsHub::EventsHub(EventsHubConnectionFactory& connectionFactory)
    : BaseSignalRHub(connectionFactory.Create()), _connectionFactory(connectionFactory)
{
    AddLogHandlers();
}

Platform::Async::Task<void> EventsHub::Connect(std::string accessToken)
{
    if (Connection().State() == HubConnectionState::Initial) {
        Connection().SetAuthenticationProvider(std::make_shared<EventsHubAuthProvider>(&Connection(), std::move(accessToken)));
        return Connection().ConnectAsync();
    }
    Connection().StartClose();
    ReplaceConnection(_connectionFactory.Create());
    RemoveLogHandlers();
    AddLogHandlers();
    Connection().SetAuthenticationProvider(std::make_shared<EventsHubAuthProvider>(&Connection(), std::move(accessToken)));
    return Connection().ConnectAsync();
}

} // namespace Data::SignalRHub
