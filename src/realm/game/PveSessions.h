// PveSessions: a PVE battle's session row and its 256-bit token, from "/api/v1/pve/start" on.
#pragma once

#include "realm/storage/Transaction.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Realm::Game {

// The row the battle hub works on (table pve_sessions). Status: "created" by start; the battle
// moves it to "running" and ends it as "won", "lost" or "aborted", writing "reward" (the wire
// form of PveRewardModel: userSums, assetSums, assets) and "ended_utc". Only the token's SHA-256
// is stored; the hub finds the session by the token the client presents.
struct PveSession {
    std::string id;
    std::string userId;
    std::string teamId;
    std::string difficulty;
    double energySum = 0;
    double multiplier = 1;
    std::string status;
    std::int64_t createdUtc = 0;
};

struct StartedSession {
    std::string sessionId;
    std::string token;
};

class PveSessions {
public:
    // Checks difficulty, team (the player's, not empty, not away) and energy, spends the energy.
    static StartedSession Start(Storage::Transaction& tx, std::string const& userId, std::string const& teamId,
        std::string const& difficulty, double energySum, std::int64_t nowUnix);
    static std::optional<PveSession> FindByToken(Storage::Transaction& tx, std::string const& token);
    // The wire form of PveSessionModel; refuses a session that is not the player's.
    static nlohmann::json Find(Storage::Transaction& tx, std::string const& userId, std::string const& sessionId);
};

} // namespace Realm::Game
