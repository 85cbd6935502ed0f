// HeroesRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/HeroesRepository.h"

#include "api/models/AssetRequest.h"
#include "api/models/CreateAssetOnAltarRequest.h"
#include "api/models/EvolutionRequest.h"
#include "api/models/FeedRequest.h"
#include "api/models/HeroAssetsResponse.h"
#include "api/models/SacrificeRequest.h"

namespace Data::Repositories {

// Sends the hero calls as POSTs and returns their answers as typed models. Listing names and
// abilities passes no body, and the calls that take arguments pack them into a request model
// first. The hero list is the one answer that is unwrapped before it is returned.
Platform::Async::Task<std::vector<Models::HeroAsset>> HeroesRepository::GetHeroAssets()
{
    auto answer = co_await Post<Models::HeroAssetsResponse>("/api/v1/heroes/list-server");
    // Heroes is a member of a local, which co_return does not move by itself; without std::move
    // the whole list would be copied.
    co_return std::move(answer.Heroes);
}

Platform::Async::Task<Models::HeroAsset> HeroesRepository::GetHeroAsset(Guid id)
{
    // The id travels in the body, not in the path, so the path stays a fixed literal.
    Models::AssetRequest request { id };
    co_return co_await Post<Models::HeroAsset>("/api/v1/heroes/find", std::move(request));
}

Platform::Async::Task<std::vector<Models::HeroNameModel>> HeroesRepository::GetHeroNames()
{
    co_return co_await Post<std::vector<Models::HeroNameModel>>("/api/v1/heroes/list-names");
}

Platform::Async::Task<std::vector<Models::AbilityModel>> HeroesRepository::GetAbilities()
{
    co_return co_await Post<std::vector<Models::AbilityModel>>("/api/v1/heroes/list-abilities");
}

Platform::Async::Task<Models::SacrificeReward> HeroesRepository::Sacrifice(Guid assetId)
{
    Models::SacrificeRequest request { assetId };
    co_return co_await Post<Models::SacrificeReward>("/api/v1/heroes/offer-up-sacrifice", std::move(request));
}

Platform::Async::Task<Models::HeroAsset> HeroesRepository::CreateAssetOnAltar(std::string rarity)
{
    // The rarity is the coroutine's own copy, so it can be moved into the request without touching
    // the caller's string.
    Models::CreateAssetOnAltarRequest request { std::move(rarity) };
    co_return co_await Post<Models::HeroAsset>("/api/v1/heroes/create-asset-on-altar", std::move(request));
}

Platform::Async::Task<Models::HeroAsset> HeroesRepository::Evolution(Guid evolvingAssetId, Guid sacrificeAsset1Id, Guid sacrificeAsset2Id)
{
    // All three values are Guids, so the compiler cannot catch a swap. The evolving hero goes
    // first and the two sacrificed ones follow.
    Models::EvolutionRequest request { evolvingAssetId, sacrificeAsset1Id, sacrificeAsset2Id };
    co_return co_await Post<Models::HeroAsset>("/api/v1/heroes/perform-evolution", std::move(request));
}

Platform::Async::Task<Models::FeedItModel> HeroesRepository::Feed(Guid assetId, Guid sacrificeId)
{
    // The order matters here too: the hero being fed comes first, the one given up second.
    Models::FeedRequest request { assetId, sacrificeId };
    co_return co_await Post<Models::FeedItModel>("/api/v1/heroes/feed-it", std::move(request));
}

} // namespace Data::Repositories
