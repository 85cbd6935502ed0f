// PveRepository: the PVE difficulties, energy stakes and the battle chest over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IPveRepository.h"

namespace Data::Repositories {

class PveRepository final : public BaseHttpRepository, public IPveRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::vector<Models::PveDifficultyModel>> GetDifficulties() override;
    Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> CollectReward() override;
    Platform::Async::Task<std::vector<Models::EnergyMultiplierModel>> GetEnergyMultipliers() override;
};

} // namespace Data::Repositories
