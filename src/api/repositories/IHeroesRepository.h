// IHeroesRepository: the hero endpoints.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/AbilityModel.h"
#include "api/models/FeedItModel.h"
#include "api/models/HeroAsset.h"
#include "api/models/HeroNameModel.h"
#include "api/models/SacrificeReward.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Gives callers the hero operations as awaitable tasks, with no sign of the transport;
// HeroesRepository implements them over REST.
class IHeroesRepository {
public:
    // Virtual, so deleting an implementation through this interface also runs its own destructor.
    virtual ~IHeroesRepository() = default;

    virtual Platform::Async::Task<std::vector<Models::HeroAsset>> GetHeroAssets() = 0;
    virtual Platform::Async::Task<Models::HeroAsset> GetHeroAsset(Guid id) = 0;
    virtual Platform::Async::Task<std::vector<Models::HeroNameModel>> GetHeroNames() = 0;
    virtual Platform::Async::Task<std::vector<Models::AbilityModel>> GetAbilities() = 0;
    virtual Platform::Async::Task<Models::SacrificeReward> Sacrifice(Guid assetId) = 0;
    virtual Platform::Async::Task<Models::HeroAsset> CreateAssetOnAltar(std::string rarity) = 0;
    // The first id is the hero that evolves and the other two are the sacrifices. Nothing in the
    // types tells them apart, so check the order at the call.
    virtual Platform::Async::Task<Models::HeroAsset> Evolution(Guid evolvingAssetId, Guid sacrificeAsset1Id, Guid sacrificeAsset2Id) = 0;
    // Likewise positional: the fed hero first, the sacrificed one second.
    virtual Platform::Async::Task<Models::FeedItModel> Feed(Guid assetId, Guid sacrificeId) = 0;
};

} // namespace Data::Repositories
