// HubLog: formatting the line.
#include "realm/hubs/HubLog.h"

namespace Realm::Hubs {

// Joins a connection id, a failure and its cause into one line for the sink; without a sink it
// returns before building it.
void HubLog::Error(std::string_view connectionId, std::string_view what, std::string_view cause) const
{
    if (!_sink)
        return;
    std::string line = "hub ";
    line.append(connectionId).append(": ").append(what).append(": ").append(cause);
    _sink(line);
}

} // namespace Realm::Hubs
