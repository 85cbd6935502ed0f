// PveHubAuthProvider: the session token header and the shared URI hook.
#include "hubs/connection/PveHubAuthProvider.h"

#include "hubs/connection/HubUri.h"

namespace Data::SignalRHub {

void PveHubAuthProvider::PrepareRequest(Platform::Net::WebSocketHeaders& headers)
{
    if (PveSessionToken)
        headers.emplace_back(TokenHeader, *PveSessionToken);
}

std::string PveHubAuthProvider::PrepareUri(std::string uri)
{
    return HubUri::Prepare(_connection, std::move(uri));
}

} // namespace Data::SignalRHub
