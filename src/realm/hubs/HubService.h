// HubService: both hubs on the realm's HTTP front, their connections and the tick loop.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/common/Clock.h"
#include "realm/hubs/EventsHub.h"
#include "realm/hubs/HubConnection.h"
#include "realm/hubs/PveHub.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "realm/http/HttpServer.h"

namespace Realm::Hubs {

// Verifies an access token; the player's id, or nothing when the token is not good.
using AccessTokenVerifier = std::function<std::optional<std::string>(std::string_view token)>;
// Completes what is due at `unixSeconds` (expeditions); runs on the tick thread.
using ExpeditionProcessor = std::function<void(std::int64_t unixSeconds)>;

struct HubServiceOptions {
    HubConnectionOptions Connection;
    PveHubOptions Pve;
    std::chrono::seconds ExpeditionTick = std::chrono::seconds(5);
    // Off in tests, which call Tick themselves after moving their clock.
    bool RunTickThread = true;
    std::chrono::milliseconds TickInterval = std::chrono::milliseconds(250);
    // Failures both hubs handle, with the connection and the cause.
    HubLog Log;
};

// Construct, Attach to the HTTP front before it starts, and keep alive until the front has stopped.
class HubService {
public:
    // `sessions` (may be null) finds battle sessions the REST start created.
    HubService(const IClock& clock, AccessTokenVerifier verifyAccessToken, IPveOutcomeSink& outcomes, Events::RealmEvents& events,
        ExpeditionProcessor processExpeditions, HubServiceOptions options = {}, IPveSessionSource* sessions = nullptr);
    ~HubService();
    HubService(const HubService&) = delete;
    HubService& operator=(const HubService&) = delete;

    using UpgradeRegistrar = std::function<void(std::string path, Http::UpgradeHandler handler)>;
    // Registers both hub paths through `add` (a front's AddUpgradeHandler).
    void Attach(const UpgradeRegistrar& add);
    void Attach(Http::HttpServer& server);

    EventsHub& Events() { return _events; }
    PveHub& Pve() { return _pve; }

    // Pings, client time-outs, step and session time-outs, and the expedition tick when it is due.
    void Tick();
    std::size_t OpenConnections() const;

private:
    void Track(std::shared_ptr<HubConnection> connection);
    void RunTicks();

    const IClock& _clock;
    AccessTokenVerifier _verify;
    ExpeditionProcessor _processExpeditions;
    HubServiceOptions _options;
    EventsHub _events;
    PveHub _pve;
    Events::RealmEvents::Subscription _subscription;

    mutable std::mutex _mutex;
    std::vector<std::weak_ptr<HubConnection>> _connections;
    RealmTime _nextExpeditionTick;
    std::mutex _tickMutex;

    std::mutex _stopMutex;
    std::condition_variable _stopSignal;
    bool _stopping = false;
    std::thread _ticker;
};

} // namespace Realm::Hubs
