// IPveRepository: the PVE difficulties, energy stakes and the battle chest.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/EnergyMultiplierModel.h"
#include "api/models/PveDifficultyModel.h"
#include "api/models/SumModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Gives access to difficulties, energy multipliers and the collecting of rewards, as tasks to
// await.
class IPveRepository {
public:
    virtual ~IPveRepository() = default;

    virtual Platform::Async::Task<std::vector<Models::PveDifficultyModel>> GetDifficulties() = 0;
    // The optional keeps "no list" apart from a list with no amounts, so check it before looping
    // over the sums.
    virtual Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> CollectReward() = 0;
    virtual Platform::Async::Task<std::vector<Models::EnergyMultiplierModel>> GetEnergyMultipliers() = 0;
};

} // namespace Data::Repositories
