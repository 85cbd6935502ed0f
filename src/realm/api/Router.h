// Router: the realm's request handling, a function from request to response (no sockets here).
#pragma once

#include "realm/api/ResponseCache.h"
#include "realm/api/RestApi.h"
#include "realm/api/StaticFiles.h"
#include "realm/common/Clock.h"
#include "realm/events/RealmEvents.h"
#include "realm/game/EconomyRandom.h"
#include "realm/http/IRequestHandler.h"
#include "realm/identity/IdentityService.h"
#include "realm/identity/TokenService.h"
#include "realm/storage/Database.h"

#include <atomic>
#include <functional>

namespace Realm::Api {

// Order of a call: correlation id; identity service paths; static files; then REST: 405 for a
// method other than POST, 404 for an unknown path, 503 while maintenance runs (except
// "get-info"), 401 without a valid bearer token, then the endpoint in its transaction. Every
// answer carries "x-correlation"; every call is logged with method, path, status, time and that
// id (never a header or body, which may hold tokens or passwords).
class Router final : public Http::IRequestHandler, private Events::IRealmEventListener {
public:
    using LogSink = std::function<void(std::string const& line)>;

    Router(Storage::Database& db, Identity::TokenService const& tokens, Identity::IdentityService& identity, StaticFiles& statics,
        IClock const& clock, Game::EconomyRandom& economy, LogSink log);

    Http::HttpResponse Handle(Http::HttpRequest const& request) override;
    Http::HttpResponse Reject(int status, std::string const& reason) override;

    RestApi& Api() { return _api; }
    bool MaintenanceStarted() const { return _maintenanceStarted; }

    static Http::HttpResponse Envelope(int status, nlohmann::json const& data);
    static std::string RawEnvelope(std::string const& data);
    static Http::HttpResponse EnvelopeError(int status, std::string const& code, std::string const& message);

private:
    Http::HttpResponse Route(Http::HttpRequest const& request);
    Http::HttpResponse Rest(Http::HttpRequest const& request);
    void OnBalanceChanged(Events::BalanceChanged const&) override { }
    void OnMaintenanceChanged(Events::MaintenanceChanged const& event) override;

    Storage::Database& _db;
    Identity::TokenService const& _tokens;
    Identity::IdentityService& _identity;
    StaticFiles& _statics;
    IClock const& _clock;
    Game::EconomyRandom& _economy;
    LogSink _log;
    RestApi _api;
    ResponseCache _cache;
    std::atomic<bool> _maintenanceStarted { false };
    Events::RealmEvents::Subscription _subscription;
};

} // namespace Realm::Api
