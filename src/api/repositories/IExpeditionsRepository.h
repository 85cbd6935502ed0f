// IExpeditionsRepository: the player's expeditions and their difficulties.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/ExpeditionDifficultyModel.h"
#include "api/models/UserExpeditionModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Separates callers from the transport for listing, starting and completing expeditions. The
// results are tasks, so a value is there only after awaiting.
class IExpeditionsRepository {
public:
    virtual ~IExpeditionsRepository() = default;

    virtual Platform::Async::Task<std::vector<Models::UserExpeditionModel>> GetList() = 0;
    virtual Platform::Async::Task<std::vector<Models::ExpeditionDifficultyModel>> GetDifficulties() = 0;
    virtual Platform::Async::Task<Guid> Start(Guid teamId, std::string difficulty) = 0;
    // Takes an expedition's id, not a team's; both are Guids, so the compiler accepts the wrong
    // one.
    virtual Platform::Async::Task<Models::UserExpeditionModel> Complete(Guid expeditionId) = 0;
};

} // namespace Data::Repositories
