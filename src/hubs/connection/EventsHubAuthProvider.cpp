// EventsHubAuthProvider: the bearer header and the shared URI hook.
#include "hubs/connection/EventsHubAuthProvider.h"

#include "hubs/connection/HubUri.h"

namespace Data::SignalRHub {

void EventsHubAuthProvider::PrepareRequest(Platform::Net::WebSocketHeaders& headers)
{
    headers.emplace_back(TokenHeader, "Bearer " + BearerToken);
}

std::string EventsHubAuthProvider::PrepareUri(std::string uri)
{
    return HubUri::Prepare(_connection, std::move(uri));
}

} // namespace Data::SignalRHub
