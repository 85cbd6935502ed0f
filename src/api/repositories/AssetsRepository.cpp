// AssetsRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/AssetsRepository.h"

#include "api/models/HeroLevelUpRequest.h"

namespace Data::Repositories {

// Turns calls into POSTs through the inherited Post, whose template argument names the type of the
// answer. Reading the rarities passes no body, while a level-up sends a request model.
Platform::Async::Task<std::vector<Models::HeroRarityModel>> AssetsRepository::GetRarities()
{
    co_return co_await Post<std::vector<Models::HeroRarityModel>>("/api/v1/assets/list-rarities");
}

Platform::Async::Task<Models::HeroLevelUpResponse> AssetsRepository::HeroLevelUp(Guid assetId, std::optional<std::int32_t> levelsCount)
{
    // An empty levelsCount is handed on as it is; no default is chosen here.
    Models::HeroLevelUpRequest request { assetId, levelsCount };
    co_return co_await Post<Models::HeroLevelUpResponse>("/api/v1/assets/hero-level-up", std::move(request));
}

} // namespace Data::Repositories
