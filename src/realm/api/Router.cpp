// Router: cross-cutting steps of every call, then dispatch.
#include "realm/api/Router.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/Maintenance.h"
#include "realm/rules/RuleRefusal.h"

#include <chrono>
#include <cstdio>

namespace Realm::Api {

using Http::HttpRequest;
using Http::HttpResponse;
using nlohmann::json;

namespace {
// Turns a parsed HTTP request into a response. Handle wraps Route with a correlation id, a log
// line and a last catch; Route offers the request to identity, then to static files, then to the
// API. Rest checks path, method, maintenance, token and body in that order before it opens a
// transaction around the endpoint's handler, and wraps the outcome in an envelope of data and
// error. The maintenance flag is read once at construction and then follows database events.
constexpr std::string_view ApiPrefix = "/api/v1/";
constexpr char const* MaintenanceInfoPath = "/api/v1/maintenance/get-info";

// A missing content-type counts as JSON. Parameters are cut off at the semicolon and trailing
// spaces dropped, so "Application/JSON ; charset=utf-8" is compared as "application/json".
bool IsJson(HttpRequest const& request)
{
    std::string const* type = request.Header("content-type");
    if (!type)
        return true;
    std::string mime = Http::LowerCase(type->substr(0, type->find(';')));
    while (!mime.empty() && mime.back() == ' ')
        mime.pop_back();
    return mime == "application/json" || mime == "text/json" || mime.ends_with("+json");
}
} // namespace

Router::Router(Storage::Database& db, Identity::TokenService const& tokens, Identity::IdentityService& identity, StaticFiles& statics,
    IClock const& clock, Game::EconomyRandom& economy, LogSink log)
    : _db(db)
    , _tokens(tokens)
    , _identity(identity)
    , _statics(statics)
    , _clock(clock)
    , _economy(economy)
    , _log(std::move(log))
{
    AddHeroEndpoints(_api);
    AddAccountEndpoints(_api);
    AddEconomyEndpoints(_api);
    // Subscribing comes before the first read; in the opposite order, a change between the two
    // steps would go unnoticed until the next event.
    _subscription = db.Events().Subscribe(*this);
    auto window = db.Read([](Storage::Transaction& tx) { return Game::Maintenance::Get(tx); });
    _maintenanceStarted = window && window->isStarted;
}

void Router::OnMaintenanceChanged(Events::MaintenanceChanged const& event)
{
    _maintenanceStarted = event.isStarted;
}

// Joins the data in as it stands, without parsing or escaping, so it must already be valid JSON.
// The fixed text takes 22 characters, which the 24 reserved cover.
std::string Router::RawEnvelope(std::string const& data)
{
    std::string body;
    body.reserve(data.size() + 24);
    body.append("{\"data\":");
    body.append(data);
    body.append(",\"error\":null}");
    return body;
}

HttpResponse Router::Envelope(int status, json const& data)
{
    HttpResponse response;
    response.status = status;
    response.body = RawEnvelope(data.dump());
    response.SetHeader("content-type", "application/json; charset=utf-8");
    return response;
}

HttpResponse Router::EnvelopeError(int status, std::string const& code, std::string const& message)
{
    HttpResponse response;
    response.status = status;
    response.body = json { { "data", nullptr }, { "error", { { "code", code }, { "message", message }, { "error", nullptr } } } }.dump();
    response.SetHeader("content-type", "application/json; charset=utf-8");
    return response;
}

// Answers when there is no request object to work with: the log line has dashes for method and
// path and a fixed time of zero. Statuses other than 413 and 431 share the code bad_request.
HttpResponse Router::Reject(int status, std::string const& reason)
{
    std::string code = status == 413 ? "payload_too_large" : status == 431 ? "header_too_large" : "bad_request";
    HttpResponse response = EnvelopeError(status, code, reason);
    std::string correlation = Ids::NewGuid();
    response.SetHeader("x-correlation", correlation);
    if (_log)
        _log("- - " + std::to_string(status) + " 0.000ms " + correlation);
    return response;
}

HttpResponse Router::Handle(HttpRequest const& request)
{
    // A steady clock, so setting the system time during a call cannot distort the measured
    // duration.
    auto started = std::chrono::steady_clock::now();
    std::string correlation = Ids::NewGuid();
    HttpResponse response;
    try {
        response = Route(request);
    } catch (std::exception const& e) {
        // The exception text goes only to the log; the client gets a fixed message and the
        // correlation id that finds this line.
        if (_log)
            _log("error " + correlation + ": " + e.what());
        response = EnvelopeError(500, "internal_error", "The realm could not complete the request.");
    }
    // Set after the try block, so normal and failed responses both carry it.
    response.SetHeader("x-correlation", correlation);
    if (_log) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.3fms", ms);
        _log(request.method + " " + request.path + " " + std::to_string(response.status) + " " + time + " " + correlation);
    }
    return response;
}

HttpResponse Router::Route(HttpRequest const& request)
{
    // The first part to return a value ends the routing, so identity and static files see even
    // paths under the API prefix before the endpoint table does.
    if (auto identity = _identity.Handle(request))
        return std::move(*identity);
    if (auto file = _statics.Handle(request))
        return std::move(*file);
    if (request.path.rfind(ApiPrefix, 0) == 0)
        return Rest(request);
    return EnvelopeError(404, "not_found", "There is nothing at " + request.path + ".");
}

HttpResponse Router::Rest(HttpRequest const& request)
{
    Endpoint const* endpoint = _api.Find(request.path);
    if (!endpoint)
        return EnvelopeError(404, "not_found", "There is no endpoint " + request.path + ".");
    if (request.method != "POST") {
        HttpResponse response = EnvelopeError(405, "method_not_allowed", "Every API call is a POST.");
        response.SetHeader("allow", "POST");
        return response;
    }
    // Checked before the token, so a known endpoint answers 503 during maintenance even to callers
    // without one. Identity and static files were served earlier, in Route, and are not stopped by
    // this flag.
    if (_maintenanceStarted && request.path != MaintenanceInfoPath)
        return EnvelopeError(503, "maintenance", "The realm is under maintenance.");

    // Values follow the field order of RestCall. userId stays empty for public endpoints, and the
    // time is read once, so a handler works with a single moment throughout.
    RestCall call { request, {}, nullptr,
        Rules::LanguageFromHeader(request.Header("accept-language") ? *request.Header("accept-language") : ""), _clock.NowSeconds() };
    call.cache = &_cache;
    call.economy = &_economy;
    if (endpoint->access == Access::Player) {
        std::string const* authorization = request.Header("authorization");
        std::optional<Identity::AccessClaims> claims;
        // "bearer " has 7 characters, so a longer header has at least one character of token. The
        // scheme is compared in lower case, but the token is passed on unchanged.
        if (authorization && authorization->size() > 7 && Http::LowerCase(authorization->substr(0, 7)) == "bearer ")
            claims = _tokens.VerifyAccessToken(std::string_view(*authorization).substr(7));
        if (!claims) {
            HttpResponse response = EnvelopeError(401, "unauthorized", "A valid access token is required.");
            response.SetHeader("www-authenticate", "Bearer");
            return response;
        }
        call.userId = claims->userId;
    }
    // An empty body skips the content-type check and leaves call.body null, which RestCall::Object
    // tells apart from {}.
    if (!request.body.empty()) {
        if (!IsJson(request))
            return EnvelopeError(415, "unsupported_media_type", "The body must be JSON.");
        // The last argument turns parse exceptions off; bad text comes back as a discarded value
        // instead.
        call.body = json::parse(request.body, nullptr, false);
        if (call.body.is_discarded())
            return EnvelopeError(400, "bad_request", "The body is not valid JSON.");
    }
    try {
        // The handler runs inside the transaction, so when it throws, the rollback is done before
        // the catch blocks below build their answer. Exceptions not listed there go on to Handle
        // and become a 500.
        json data = endpoint->mode == Mode::Write ? _db.Write([&](Storage::Transaction& tx) { return endpoint->handler(call, tx); })
                                                  : _db.Read([&](Storage::Transaction& tx) { return endpoint->handler(call, tx); });
        if (call.rawData) {
            HttpResponse response;
            response.body = RawEnvelope(*call.rawData);
            response.SetHeader("content-type", "application/json; charset=utf-8");
            return response;
        }
        return Envelope(200, data);
    } catch (BadRequest const& e) {
        return EnvelopeError(400, "bad_request", e.what());
    } catch (Game::GameRefusal const& e) {
        return EnvelopeError(e.Status(), e.Code(), e.what());
    } catch (Rules::RuleRefusal const& e) {
        // A broken game rule is answered with status 200, so a client must look at the envelope's
        // error and not only at the status.
        return EnvelopeError(200, e.Code(), e.what());
    } catch (json::exception const& e) {
        return EnvelopeError(400, "bad_request", std::string("The body does not have the expected form: ") + e.what());
    }
}

} // namespace Realm::Api
