// ITeamsRepository: the team endpoints.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/HeroAsset.h"
#include "api/models/TeamModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Reads the player's teams and updates one of them, both as awaitable tasks.
class ITeamsRepository {
public:
    virtual ~ITeamsRepository() = default;

    virtual Platform::Async::Task<std::vector<Models::TeamModel>> GetTeams() = 0;
    // An empty optional and an empty vector are different values for assetsIds, so choose
    // deliberately between giving no list and giving a list without heroes.
    virtual Platform::Async::Task<Models::HeroAsset> UpdateTeam(Guid teamId, std::string name, std::optional<std::vector<Guid>> assetsIds)
        = 0;
};

} // namespace Data::Repositories
