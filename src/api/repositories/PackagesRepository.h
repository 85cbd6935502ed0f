// PackagesRepository: the package catalogue and purchases over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IPackagesRepository.h"

namespace Data::Repositories {

// Turns catalogue reads and purchases into awaited POST requests through the inherited Post, using
// the base's own constructors.
class PackagesRepository final : public BaseHttpRepository, public IPackagesRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    // Hands back the page's values and nothing else of it, so a caller gets no token for a
    // following page.
    Platform::Async::Task<std::vector<Models::PackageModel>> GetList(
        std::string categoryFilter, std::optional<Guid> idFilter, std::int32_t take, std::optional<Guid> pageToken) override;
    Platform::Async::Task<Models::PackageBuyResponse> Buy(
        Guid packageId, std::optional<std::vector<Models::BuyPackageHeroModel>> heroes) override;
};

} // namespace Data::Repositories
