// Expeditions: sending a team away, listing the player's expeditions, completing one.
#pragma once

#include "realm/rules/SeededRandom.h"
#include "realm/storage/Transaction.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Realm::Game {

class Expeditions {
public:
    // Checks the team (full, free, power in range) and spends the energy; returns the id.
    static std::string Start(Storage::Transaction& tx, std::string const& userId, std::string const& teamId, std::string const& difficulty,
        std::int64_t nowUnix);
    // The expeditions not yet completed, running or finished.
    static std::vector<nlohmann::json> List(Storage::Transaction& tx, std::string const& userId);
    // After the end: decides success, pays the reward, frees the team; returns the expedition.
    static nlohmann::json Complete(Storage::Transaction& tx, std::string const& userId, std::string const& expeditionId,
        std::int64_t nowUnix, Rules::SeededRandom& random);
};

} // namespace Realm::Game
