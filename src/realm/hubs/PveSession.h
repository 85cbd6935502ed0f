// PveSession: what a battle session is to the hub, and what it hands over when it ends.
#pragma once

#include "realm/battle/Battle.h"
#include "realm/battle/Reward.h"
#include "realm/common/Clock.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Realm::Hubs {

class HubConnection;

// What "/api/v1/pve/start" decided: who fights whom, and what winning is worth.
struct PveSessionSpec {
    std::string SessionId; // empty: the hub makes one
    std::string UserId;
    std::string TeamId;
    std::string Difficulty;
    Battle::BattleSetup Setup; // player fighters carry their hero asset ids
    Battle::RewardRules Rewards;
};

struct PveSessionTicket {
    std::string SessionId;
    std::string Token; // 256 random bits, hex; the battle hub's credential
};

// A finished battle, ready to be booked.
struct PveOutcome {
    std::string SessionId;
    std::string UserId;
    std::string TeamId;
    std::string Difficulty;
    std::string Result; // "win" or "lose"
    std::vector<std::string> HeroAssetIds; // the team, by position
    Battle::BattleReward Reward;
};

// Finds a session created elsewhere (the REST start) by the token its client presents; nothing
// when the token is unknown or its session is over. Called on a hub thread, once per token.
class IPveSessionSource {
public:
    virtual ~IPveSessionSource() = default;
    virtual std::optional<PveSessionSpec> Load(const std::string& token) = 0;
};

// Books a finished battle's reward in one transaction; called once per session, on a hub thread.
class IPveOutcomeSink {
public:
    virtual ~IPveOutcomeSink() = default;
    virtual void Book(const PveOutcome& outcome) = 0;
};

// The live state of one session; guarded by its own mutex, held by the hub.
struct PveSession {
    PveSession(PveSessionSpec spec, std::string id, std::string token, RealmTime now)
        : Spec(std::move(spec))
        , Id(std::move(id))
        , Token(std::move(token))
        , Battle(Spec.Setup)
        , StartedAt(now)
        , StepStartedAt(now)
    {
    }

    std::mutex Mutex;
    PveSessionSpec Spec;
    std::string Id;
    std::string Token;
    Battle::Battle Battle;
    RealmTime StartedAt;
    RealmTime StepStartedAt;
    std::shared_ptr<HubConnection> Connection;
    bool Ended = false;
};

} // namespace Realm::Hubs
