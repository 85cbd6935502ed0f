// PveHub: the battle hub; runs every live battle session, its step and session time-outs and its end.
#pragma once

#include "realm/common/Clock.h"
#include "realm/hubs/HubLog.h"
#include "realm/hubs/IHub.h"
#include "realm/hubs/PveSession.h"
#include "realm/rules/BattleRules.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Realm::Hubs {

// The battle rules' times by default; a load test stretches them.
struct PveHubOptions {
    std::chrono::seconds SessionDuration = Rules::BattleSessionDuration;
    std::chrono::seconds StepDuration = Rules::BattleStepDuration;
    std::chrono::seconds ClientStepMargin = Rules::ClientStepMargin;
};

// A connection's principal is the "X-Runeholm-Token" it sent. On connection the hub pushes "Init"
// of the session, or "AbortConnection" "Invalid token" and closes. "Step" resolves one move and
// pushes a "Step" event; an illegal move ends the session as lost with "Invalid step". Tick closes
// steps that ran out of time and ends sessions whose time is up ("Session timed out"). Every end
// is booked once through the outcome sink. What goes wrong inside (loading, a step, booking) is
// logged with the connection's id and the cause; the client gets only the short reason.
class PveHub final : public IHub {
public:
    static constexpr const char* Path = "/api/v1/pve-hub";
    static constexpr const char* TokenHeader = "x-runeholm-token";

    // `source` (may be null) is asked for tokens the hub does not hold yet.
    PveHub(
        const IClock& clock, IPveOutcomeSink& outcomes, PveHubOptions options = {}, IPveSessionSource* source = nullptr, HubLog log = {});

    PveSessionTicket StartSession(PveSessionSpec spec);
    std::size_t LiveSessions() const;

    void OnConnected(const std::shared_ptr<HubConnection>& connection) override;
    std::optional<Platform::Net::MsgpackValue> Invoke(const std::shared_ptr<HubConnection>& connection, const std::string& method,
        const Platform::Net::MsgpackValue::List& arguments) override;
    void OnDisconnected(const std::shared_ptr<HubConnection>& connection) override;

    void Tick();

private:
    std::shared_ptr<PveSession> Find(const std::string& token) const;
    std::shared_ptr<PveSession> FindOrLoad(const std::string& token);
    void SendInit(PveSession& session);
    void Step(PveSession& session, const Platform::Net::MsgpackValue::List& arguments);
    // Ends the session (the battle is lost unless it already has a result), books it, tells the
    // client why when there is a reason, and closes its connection.
    void End(PveSession& session, const char* reason);
    // The session's connection id for the log ("-" when no client is connected).
    static std::string ConnectionOf(const PveSession& session);
    void Forget(const PveSession& session);

    const IClock& _clock;
    IPveOutcomeSink& _outcomes;
    PveHubOptions _options;
    IPveSessionSource* _source;
    HubLog _log;
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<PveSession>> _sessions; // by token
};

} // namespace Realm::Hubs
