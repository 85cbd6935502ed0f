// WebSocketHubHost: takes a connection the HTTP front hands over, upgrades it and runs its hub connection.
#pragma once

#include "realm/common/Clock.h"
#include "realm/hubs/HubConnection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Realm::Http {
struct UpgradeContext;
struct HttpRequest;
} // namespace Realm::Http

namespace Realm::Hubs {

class IHub;

// Decides from the upgrade request who is connecting; nothing refuses the upgrade with 401.
using HubAuthorizer = std::function<std::optional<std::string>(const Http::HttpRequest& request)>;

class WebSocketHubHost {
public:
    // Starts the upgrade on the context's stream; returns at once. The new connection is passed to
    // `opened` before any byte of it is read, so the caller can keep it (for ticks and shutdown).
    static void Start(std::unique_ptr<Http::UpgradeContext> context, IHub& hub, const IClock& clock, HubConnectionOptions options,
        const HubLog& log, const HubAuthorizer& authorize, const std::function<void(std::shared_ptr<HubConnection>)>& opened);
};

} // namespace Realm::Hubs
