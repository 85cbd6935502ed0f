// EventsHubConnectionFactory: the events hub's settings table.
#include "hubs/connection/EventsHubConnectionFactory.h"

#include "core/EnvironmentConst.h"

namespace Data::SignalRHub {

// Builds the events hub's options and passes them, with the shared dispatcher, to a new connection
// on each Create.
Platform::Net::HubConnectionOptions EventsHubConnectionFactory::Settings()
{
    Platform::Net::HubConnectionOptions options;
    options.url = EnvironmentConst::ApiBaseUrl() + HubPath;
    options.connectTimeout = 30;
    // The waits add up to 0 + 5 + 10 + 15 = 30 s; the empty entry ends the retries.
    options.reconnectDelays = { 0.0, 5.0, 10.0, 15.0, std::nullopt };
    return options;
}

std::shared_ptr<Platform::Net::HubConnection> EventsHubConnectionFactory::Create()
{
    return Platform::Net::HubConnection::Create(Settings(), _dispatcher);
}

} // namespace Data::SignalRHub
