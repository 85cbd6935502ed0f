// PveHub: sessions by token, Init, Step, time-outs and the booking of each end.
#include "realm/hubs/PveHub.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/json/Guid.h"
#include "realm/battle/InvalidStepError.h"
#include "realm/hubs/HubConnection.h"
#include "realm/hubs/HubError.h"
#include "realm/hubs/PveMessages.h"

#include <algorithm>
#include <vector>

namespace Realm::Hubs {

using Platform::Net::MsgpackValue;

namespace {

// Holds the live battle sessions by token and carries each one to its booked end. StartSession or
// a load from the source puts a session in the map, OnConnected sends its state, and moves through
// Invoke or time-outs from Tick advance the battle until End removes and books it. _mutex guards
// the map alone, while a session's own mutex guards its battle, connection and Ended flag. End
// takes _mutex with the session's mutex held, so nothing may wait for a session's mutex while
// holding _mutex.
constexpr const char* kInvalidToken = "Invalid token";
constexpr const char* kInvalidStep = "Invalid step";
constexpr const char* kSessionTimedOut = "Session timed out";
constexpr const char* kInternalServerError = "Internal server error";

} // namespace

PveHub::PveHub(const IClock& clock, IPveOutcomeSink& outcomes, PveHubOptions options, IPveSessionSource* source, HubLog log)
    : _clock(clock)
    , _outcomes(outcomes)
    , _options(options)
    , _source(source)
    , _log(std::move(log))
{
}

std::string PveHub::ConnectionOf(const PveSession& session)
{
    return session.Connection ? session.Connection->Id() : std::string("-");
}

// Both the session's and the first step's clocks start here, before a client connects, so Tick can
// time steps out with nobody there. The id is copied out before spec is moved, and the 32 random
// bytes make a 64-digit hex token, which is also the map key.
PveSessionTicket PveHub::StartSession(PveSessionSpec spec)
{
    const std::string id = spec.SessionId.empty() ? Platform::Json::Guid::NewGuid().ToString() : spec.SessionId;
    const std::string token = Platform::Crypto::ToHex(Platform::Crypto::RandomBytes(32));
    auto session = std::make_shared<PveSession>(std::move(spec), id, token, _clock.Now());
    std::lock_guard lock(_mutex);
    _sessions.emplace(token, std::move(session));
    return { id, token };
}

std::size_t PveHub::LiveSessions() const
{
    std::lock_guard lock(_mutex);
    return _sessions.size();
}

// Hands out a shared pointer, so the session stays valid after Forget drops it from the map. It
// may end before the caller locks it.
std::shared_ptr<PveSession> PveHub::Find(const std::string& token) const
{
    std::lock_guard lock(_mutex);
    auto found = _sessions.find(token);
    return found == _sessions.end() ? nullptr : found->second;
}

std::shared_ptr<PveSession> PveHub::FindOrLoad(const std::string& token)
{
    if (auto session = Find(token))
        return session;
    if (!_source || token.empty())
        return nullptr;
    std::optional<PveSessionSpec> spec = _source->Load(token);
    if (!spec)
        return nullptr;
    std::string id = spec->SessionId.empty() ? Platform::Json::Guid::NewGuid().ToString() : spec->SessionId;
    auto loaded = std::make_shared<PveSession>(std::move(*spec), std::move(id), token, _clock.Now());
    std::lock_guard lock(_mutex);
    // Two connections racing with one new token share whichever session got in first.
    return _sessions.emplace(token, std::move(loaded)).first->second;
}

void PveHub::Forget(const PveSession& session)
{
    std::lock_guard lock(_mutex);
    _sessions.erase(session.Token);
}

void PveHub::OnConnected(const std::shared_ptr<HubConnection>& connection)
{
    std::shared_ptr<PveSession> session;
    try {
        session = FindOrLoad(connection->Principal());
    } catch (const std::exception& e) {
        _log.Error(connection->Id(), "loading the battle session", e.what());
        connection->Send("AbortConnection", { PveMessages::Abort(kInternalServerError) });
        connection->Abort(std::nullopt);
        return;
    }
    if (!session) {
        connection->Send("AbortConnection", { PveMessages::Abort(kInvalidToken) });
        connection->Abort(std::nullopt);
        return;
    }
    std::shared_ptr<HubConnection> previous;
    {
        std::lock_guard lock(session->Mutex);
        // The session may have ended between the lookup and this lock; it is then refused like an
        // unknown token.
        if (session->Ended) {
            connection->Send("AbortConnection", { PveMessages::Abort(kInvalidToken) });
            connection->Abort(std::nullopt);
            return;
        }
        // The swap and Init share one lock, so a Step event from Tick cannot reach the new
        // connection before its Init.
        previous = std::exchange(session->Connection, connection);
        SendInit(*session);
    }
    // One client per session: a newer connection replaces the old one.
    if (previous && previous != connection)
        previous->Abort(std::nullopt);
}

void PveHub::OnDisconnected(const std::shared_ptr<HubConnection>& connection)
{
    auto session = Find(connection->Principal());
    if (!session)
        return;
    std::lock_guard lock(session->Mutex);
    // A replaced connection may report its end late; the comparison keeps it from clearing the
    // newer one. The session itself goes on without a client.
    if (session->Connection == connection)
        session->Connection.reset();
}

void PveHub::SendInit(PveSession& session)
{
    using std::chrono::milliseconds;
    const RealmTime now = _clock.Now();
    // Counted from the stored start times, so a client that reconnects gets what is left. With a
    // 30 s step begun 12 s ago, stepLeft is 18000 ms; after 31 s it is -1000 and is sent as 0.
    const milliseconds sessionLeft = _options.SessionDuration - (now - session.StartedAt);
    const milliseconds stepLeft = _options.StepDuration - (now - session.StepStartedAt);
    const InitTimes times { UnixMicroseconds(now), _options.SessionDuration.count(), _options.StepDuration.count(),
        Rules::ClientStepDuration(_options.StepDuration, _options.ClientStepMargin).count(), UnixMicroseconds(session.StepStartedAt),
        std::max(milliseconds(0), sessionLeft).count(), std::max(milliseconds(0), stepLeft).count() };
    session.Connection->Send("Init", { PveMessages::Init(session.Id, session.Battle, times) });
}

std::optional<MsgpackValue> PveHub::Invoke(
    const std::shared_ptr<HubConnection>& connection, const std::string& method, const MsgpackValue::List& arguments)
{
    if (method != "Step")
        throw HubError("Method does not exist.");
    auto session = Find(connection->Principal());
    if (!session)
        throw HubError("The session is over.");
    std::lock_guard lock(session->Mutex);
    // Checked under the lock, because Tick may have ended the session or a newer connection taken
    // it over since Find. These errors leave the battle alone, unlike a bad move, which ends it in
    // Step.
    if (session->Ended || session->Connection != connection)
        throw HubError("The session is over.");
    Step(*session, arguments);
    return std::nullopt;
}

void PveHub::Step(PveSession& session, const MsgpackValue::List& arguments)
{
    try {
        Battle::StepRequest request;
        try {
            if (arguments.size() != 1)
                throw std::invalid_argument("one argument expected");
            request = PveMessages::ReadStepRequest(arguments[0]);
        } catch (const std::invalid_argument& e) {
            // A malformed request becomes the same error as an illegal move, so both end the
            // session with kInvalidStep.
            throw Battle::InvalidStepError(e.what());
        }
        const RealmTime now = _clock.Now();
        const auto step = session.Battle.Play(request, UnixMicroseconds(now));
        session.StepStartedAt = now;
        // Booked before the result goes out, so the client's reward query that follows finds it.
        if (session.Battle.Finished())
            End(session, nullptr);
        session.Connection->Send("Step", { PveMessages::Step(step) });
    } catch (const Battle::InvalidStepError& e) {
        _log.Error(ConnectionOf(session), "invalid step in session " + session.Id, e.what());
        End(session, kInvalidStep);
    } catch (const std::exception& e) {
        _log.Error(ConnectionOf(session), "step in session " + session.Id, e.what());
        End(session, kInternalServerError);
    }
}

void PveHub::End(PveSession& session, const char* reason)
{
    // Runs with the session's mutex held. A failure after the battle finished can bring Step or
    // Tick here a second time; this check keeps the booking to one.
    if (session.Ended)
        return;
    session.Ended = true;
    session.Battle.Forfeit();
    PveOutcome outcome { session.Id, session.Spec.UserId, session.Spec.TeamId, session.Spec.Difficulty, *session.Battle.Result(), {}, {} };
    for (const auto& hero : session.Battle.PlayerArmy())
        outcome.HeroAssetIds.push_back(hero.AssetId);
    outcome.Reward = Battle::Reward::For(session.Battle.Won(), session.Spec.Rewards, session.Battle.Random());
    Forget(session);
    try {
        _outcomes.Book(outcome);
    } catch (const std::exception& e) {
        _log.Error(ConnectionOf(session), "booking the end of session " + session.Id, e.what());
        // A failed booking gives a finished battle a reason, so its client is told and
        // disconnected; a reason already set is kept.
        reason = reason ? reason : kInternalServerError;
    }
    if (session.Connection) {
        if (reason)
            session.Connection->Send("AbortConnection", { PveMessages::Abort(reason) });
        // After a result the client reads the reward and leaves; the connection may stay until then.
        if (reason)
            session.Connection->Abort(std::nullopt);
    }
}

void PveHub::Tick()
{
    // Copied so that _mutex is free before any session is locked.
    std::vector<std::shared_ptr<PveSession>> sessions;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [token, session] : _sessions)
            sessions.push_back(session);
    }
    const RealmTime now = _clock.Now();
    for (const auto& session : sessions) {
        std::lock_guard lock(session->Mutex);
        if (session->Ended)
            continue;
        // Tested before the step limit, so a session past both limits ends instead of playing one
        // more time-out.
        if (now - session->StartedAt >= _options.SessionDuration) {
            End(*session, kSessionTimedOut);
            continue;
        }
        if (now - session->StepStartedAt < _options.StepDuration)
            continue;
        try {
            const auto step = session->Battle.TimeOut(UnixMicroseconds(now));
            // The next step counts from now, so a late tick closes one step and not several: with
            // 30 s steps and a tick at 95 s, the next is due at 125 s.
            session->StepStartedAt = now;
            if (session->Battle.Finished())
                End(*session, nullptr);
            if (session->Connection)
                session->Connection->Send("Step", { PveMessages::Step(step) });
        } catch (const std::exception& e) {
            _log.Error(ConnectionOf(*session), "timing out a step of session " + session->Id, e.what());
            End(*session, kInternalServerError);
        }
    }
}

} // namespace Realm::Hubs
