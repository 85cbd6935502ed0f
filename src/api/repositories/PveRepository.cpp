// PveRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/PveRepository.h"

#include "api/models/EnergyMultipliers.h"
#include "api/models/SumsModel.h"

namespace Data::Repositories {

// Each method makes one awaited POST without a body. The difficulties arrive as a bare list, while
// the reward and the multipliers come wrapped in a model whose list is moved out.
Platform::Async::Task<std::vector<Models::PveDifficultyModel>> PveRepository::GetDifficulties()
{
    co_return co_await Post<std::vector<Models::PveDifficultyModel>>("/api/v1/pve/list_difficulties");
}

// A missing list passes through as an empty optional, so callers must tell it apart from an empty
// list.
Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> PveRepository::CollectReward()
{
    auto answer = co_await Post<Models::SumsModel>("/api/v1/pve/collect-rewards");
    co_return std::move(answer.Sums);
}

Platform::Async::Task<std::vector<Models::EnergyMultiplierModel>> PveRepository::GetEnergyMultipliers()
{
    auto answer = co_await Post<Models::EnergyMultipliers>("/api/v1/pve/list-multipliers");
    co_return std::move(answer.Multipliers);
}

} // namespace Data::Repositories
