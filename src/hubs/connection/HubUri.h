// HubUri: the URI hook of the hubs' authentication provider.
#pragma once

#include <string>

namespace Platform::Net {
class HubConnection;
}

namespace Data::SignalRHub {

class HubUri {
public:
    // Unchanged, unless the connection holds a negotiation result and the query starts with "??",
    // which is then reduced to one "?".
    static std::string Prepare(Platform::Net::HubConnection const* connection, std::string uri);
};

} // namespace Data::SignalRHub
