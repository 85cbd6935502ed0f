// TeamsRepository: the team endpoints over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/ITeamsRepository.h"

namespace Data::Repositories {

// Sends team reads and updates through the inherited Post, built with the base's own constructors.
class TeamsRepository final : public BaseHttpRepository, public ITeamsRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::vector<Models::TeamModel>> GetTeams() override;
    // Answers with a HeroAsset, not a TeamModel, so the caller does not get the updated team back.
    Platform::Async::Task<Models::HeroAsset> UpdateTeam(Guid teamId, std::string name, std::optional<std::vector<Guid>> assetsIds) override;
};

} // namespace Data::Repositories
