// HubUri: the doubled question mark that a negotiated address can pick up.
#include "hubs/connection/HubUri.h"

#include "platform/net/signalr/client/HubConnection.h"

namespace Data::SignalRHub {

std::string HubUri::Prepare(Platform::Net::HubConnection const* connection, std::string uri)
{
    if (!connection || !connection->HasNegotiationResult())
        return uri;
    if (auto const query = uri.find("??"); query != std::string::npos && query == uri.find('?'))
        uri.erase(query, 1);
    return uri;
}

} // namespace Data::SignalRHub
