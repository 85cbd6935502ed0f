// PveHubConnectionFactory: the battle hub's settings table.
#include "hubs/connection/PveHubConnectionFactory.h"

#include "core/EnvironmentConst.h"

namespace Data::SignalRHub {

// Builds the battle hub's options and passes them, with the shared dispatcher, to a new connection
// on each Create.
Platform::Net::HubConnectionOptions PveHubConnectionFactory::Settings()
{
    Platform::Net::HubConnectionOptions options;
    options.url = EnvironmentConst::ApiBaseUrl() + HubPath;
    options.connectTimeout = 30;
    options.keepAliveInterval = 5;
    options.serverTimeout = 10;
    // The waits add up to 10 + 10 + 10 + 15 = 45 s, with no immediate first retry; the empty entry
    // ends them.
    options.reconnectDelays = { 10.0, 10.0, 10.0, 15.0, std::nullopt };
    return options;
}

std::shared_ptr<Platform::Net::HubConnection> PveHubConnectionFactory::Create()
{
    return Platform::Net::HubConnection::Create(Settings(), _dispatcher);
}

} // namespace Data::SignalRHub
