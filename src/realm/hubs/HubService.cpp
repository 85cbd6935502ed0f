// HubService: upgrade hooks, connection tracking and the tick loop.
#include "realm/hubs/HubService.h"

#include "realm/http/HttpServer.h"
#include "realm/http/UpgradeContext.h"
#include "realm/hubs/WebSocketHubHost.h"

#include <algorithm>
#include <chrono>

namespace Realm::Hubs {

// Attaches both hubs to the HTTP front, remembers their connections and drives their timing. The
// handlers from Attach start a WebSocket host per upgrade, and Track keeps a weak reference to the
// connection it is given. Tick, called by the ticker thread or directly, ticks the live
// connections, then the battle hub, then the expeditions when due. The handlers use this service's
// members, so it must outlive them. The destructor joins the ticker before it ends the events
// subscription.
HubService::HubService(const IClock& clock, AccessTokenVerifier verifyAccessToken, IPveOutcomeSink& outcomes, Events::RealmEvents& events,
    ExpeditionProcessor processExpeditions, HubServiceOptions options, IPveSessionSource* sessions)
    : _clock(clock)
    , _verify(std::move(verifyAccessToken))
    , _processExpeditions(std::move(processExpeditions))
    , _options(options)
    , _pve(clock, outcomes, options.Pve, sessions, options.Log)
    , _subscription(events.Subscribe(_events))
{
    _nextExpeditionTick = std::chrono::floor<std::chrono::seconds>(clock.Now()) + _options.ExpeditionTick;
    if (_options.RunTickThread)
        _ticker = std::thread([this] { RunTicks(); });
}

HubService::~HubService()
{
    {
        std::lock_guard lock(_stopMutex);
        _stopping = true;
    }
    _stopSignal.notify_all();
    if (_ticker.joinable())
        _ticker.join();
    _subscription.Reset();
}

void HubService::Attach(Http::HttpServer& server)
{
    Attach([&server](std::string path, Http::UpgradeHandler handler) { server.AddUpgradeHandler(std::move(path), std::move(handler)); });
}

void HubService::Attach(const UpgradeRegistrar& add)
{
    const HubAuthorizer bearer = [this](const Http::HttpRequest& request) -> std::optional<std::string> {
        const std::string* header = request.Header("authorization");
        constexpr std::string_view prefix = "Bearer ";
        // The <= also refuses a header of just the prefix; "Bearer abc" passes "abc" on. The
        // comparison is case-sensitive, so "bearer abc" yields nothing.
        if (!header || header->size() <= prefix.size() || header->compare(0, prefix.size(), prefix) != 0)
            return std::nullopt;
        return _verify(std::string_view(*header).substr(prefix.size()));
    };
    // The battle hub always upgrades: a missing or unknown token is answered inside the hub.
    const HubAuthorizer sessionToken = [](const Http::HttpRequest& request) -> std::optional<std::string> {
        const std::string* header = request.Header(PveHub::TokenHeader);
        return header ? *header : std::string();
    };
    auto track = [this](std::shared_ptr<HubConnection> connection) { Track(std::move(connection)); };
    add(EventsHub::Path, [this, bearer, track](std::unique_ptr<Http::UpgradeContext> context) {
        WebSocketHubHost::Start(std::move(context), _events, _clock, _options.Connection, _options.Log, bearer, track);
    });
    add(PveHub::Path, [this, sessionToken, track](std::unique_ptr<Http::UpgradeContext> context) {
        WebSocketHubHost::Start(std::move(context), _pve, _clock, _options.Connection, _options.Log, sessionToken, track);
    });
}

void HubService::Track(std::shared_ptr<HubConnection> connection)
{
    std::lock_guard lock(_mutex);
    // Destroyed connections leave expired references, swept here and in Tick so that the list does
    // not grow with past connections.
    std::erase_if(_connections, [](const auto& weak) { return weak.expired(); });
    _connections.push_back(connection);
}

std::size_t HubService::OpenConnections() const
{
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(_connections.begin(), _connections.end(), [](const auto& weak) {
        // IsOpen locks the connection's mutex while _mutex is held, so code holding a connection's
        // mutex must not call in here.
        auto connection = weak.lock();
        return connection && connection->IsOpen();
    }));
}

void HubService::Tick()
{
    // Keeps a direct call and the ticker from running one expedition pass twice. The processor
    // runs under it and must not call Tick.
    std::lock_guard tickLock(_tickMutex);
    std::vector<std::shared_ptr<HubConnection>> live;
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_connections, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : _connections)
            if (auto connection = weak.lock())
                live.push_back(std::move(connection));
    }
    // Runs without _mutex: a time-out closes the connection and calls its hub, and Track should
    // not have to wait for that.
    for (const auto& connection : live)
        connection->Tick();
    _pve.Tick();

    const auto now = std::chrono::floor<std::chrono::seconds>(_clock.Now());
    if (now >= _nextExpeditionTick) {
        const std::int64_t unixSeconds = UnixSeconds(now);
        if (_processExpeditions)
            _processExpeditions(unixSeconds);
        _events.OnExpeditionTick(unixSeconds);
        // Moved only after both calls return, so an exception leaves the pass due. It counts from
        // now, without making up for lost time: with a period of 10 s due at 110, a tick at 113
        // passes 113 once and sets 123.
        _nextExpeditionTick = now + _options.ExpeditionTick;
    }
}

void HubService::RunTicks()
{
    std::unique_lock lock(_stopMutex);
    while (!_stopping) {
        // Waiting gives up the lock, so the destructor can set _stopping; a stop requested during
        // a tick is seen by the loop condition. Waking early only brings a tick forward.
        _stopSignal.wait_for(lock, _options.TickInterval);
        if (_stopping)
            break;
        lock.unlock();
        try {
            Tick();
        } catch (const std::exception& e) {
            // A failed expedition pass is retried at the next tick; the loop must keep running.
            _options.Log.Error("-", "tick", e.what());
        }
        lock.lock();
    }
}

} // namespace Realm::Hubs
