// HeaderTokenAuthProvider: the token header and the shared URI hook.
#include "hubs/connection/HeaderTokenAuthProvider.h"

#include "hubs/connection/HubUri.h"

namespace Data::SignalRHub {

void HeaderTokenAuthProvider::PrepareRequest(Platform::Net::WebSocketHeaders& headers)
{
    if (_token)
        headers.emplace_back(_header, _scheme.empty() ? *_token : _scheme + " " + *_token);
}

std::string HeaderTokenAuthProvider::PrepareUri(std::string uri)
{
    return HubUri::Prepare(_connection, std::move(uri));
}

} // namespace Data::SignalRHub
