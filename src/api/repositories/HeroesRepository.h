// HeroesRepository: the hero endpoints over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IHeroesRepository.h"

namespace Data::Repositories {

// Implements the hero interface on top of BaseHttpRepository and inherits its constructors, so it
// is built with the same arguments and adds no state. The overrides must keep the interface's
// signatures, or the override keyword stops the build.
class HeroesRepository final : public BaseHttpRepository, public IHeroesRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::vector<Models::HeroAsset>> GetHeroAssets() override;
    Platform::Async::Task<Models::HeroAsset> GetHeroAsset(Guid id) override;
    Platform::Async::Task<std::vector<Models::HeroNameModel>> GetHeroNames() override;
    Platform::Async::Task<std::vector<Models::AbilityModel>> GetAbilities() override;
    // The answer is the amount and currency earned, not a hero, unlike the three calls below that
    // change or create one and the lookups above.
    Platform::Async::Task<Models::SacrificeReward> Sacrifice(Guid assetId) override;
    Platform::Async::Task<Models::HeroAsset> CreateAssetOnAltar(std::string rarity) override;
    Platform::Async::Task<Models::HeroAsset> Evolution(Guid evolvingAssetId, Guid sacrificeAsset1Id, Guid sacrificeAsset2Id) override;
    Platform::Async::Task<Models::FeedItModel> Feed(Guid assetId, Guid sacrificeId) override;
};

} // namespace Data::Repositories
