// TeamStore: a player's three teams, their members and their expedition lock.
#pragma once

#include "realm/storage/Transaction.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Realm::Game {

struct Team {
    std::string id;
    std::string userId;
    int number = 1;
    std::string name;
    std::vector<std::string> heroIds; // in slot order
    std::optional<std::string> lockReason;
};

class TeamStore {
public:
    static void CreateTeams(Storage::Transaction& tx, std::string const& userId);
    static std::vector<Team> List(Storage::Transaction& tx, std::string const& userId);
    // Refuses ("team_not_found") a team that is not the player's.
    static Team Require(Storage::Transaction& tx, std::string const& userId, std::string const& teamId);
    // Replaces name and members after checking: at most five, no repeats, the player's own heroes,
    // none in another team, and the team not away.
    static Team Set(Storage::Transaction& tx, std::string const& userId, std::string const& teamId, std::string const& name,
        std::vector<std::string> const& heroIds);
    // Attack plus health over the team's heroes.
    static std::int64_t Power(Storage::Transaction& tx, Team const& team);
    static nlohmann::json ToJson(Team const& team);
};

} // namespace Realm::Game
