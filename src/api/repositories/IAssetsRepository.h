// IAssetsRepository: the rarity rules and hero level-up endpoints.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/HeroLevelUpResponse.h"
#include "api/models/HeroRarityModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Lets callers read rarity rules and level up heroes without depending on HTTP; AssetsRepository
// is the implementation over REST.
class IAssetsRepository {
public:
    virtual ~IAssetsRepository() = default;

    virtual Platform::Async::Task<std::vector<Models::HeroRarityModel>> GetRarities() = 0;
    // Leaving levelsCount empty is a request of its own kind, distinct from passing 0, and
    // implementations should keep the two apart.
    virtual Platform::Async::Task<Models::HeroLevelUpResponse> HeroLevelUp(Guid assetId, std::optional<std::int32_t> levelsCount) = 0;
};

} // namespace Data::Repositories
