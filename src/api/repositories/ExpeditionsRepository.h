// ExpeditionsRepository: the player's expeditions and their difficulties over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IExpeditionsRepository.h"

namespace Data::Repositories {

// Implements the expeditions interface on top of BaseHttpRepository, whose constructors it
// inherits, so it adds no state of its own.
class ExpeditionsRepository final : public BaseHttpRepository, public IExpeditionsRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::vector<Models::UserExpeditionModel>> GetList() override;
    Platform::Async::Task<std::vector<Models::ExpeditionDifficultyModel>> GetDifficulties() override;
    // Answers with a bare id, whereas Complete answers with the whole expedition model; a caller
    // that needs the start and end times must list the expeditions.
    Platform::Async::Task<Guid> Start(Guid teamId, std::string difficulty) override;
    Platform::Async::Task<Models::UserExpeditionModel> Complete(Guid expeditionId) override;
};

} // namespace Data::Repositories
