// AssetsRepository: the rarity rules and hero level-up endpoints over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IAssetsRepository.h"

namespace Data::Repositories {

class AssetsRepository final : public BaseHttpRepository, public IAssetsRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::vector<Models::HeroRarityModel>> GetRarities() override;
    Platform::Async::Task<Models::HeroLevelUpResponse> HeroLevelUp(Guid assetId, std::optional<std::int32_t> levelsCount) override;
};

} // namespace Data::Repositories
