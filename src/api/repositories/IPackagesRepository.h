// IPackagesRepository: the package catalogue and purchases.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/BuyPackageHeroModel.h"
#include "api/models/PackageBuyResponse.h"
#include "api/models/PackageModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Offers reading the catalogue in portions and buying from it, both as awaitable tasks.
class IPackagesRepository {
public:
    virtual ~IPackagesRepository() = default;

    // The result is a bare list without a next-page token, unlike PageResponse.
    virtual Platform::Async::Task<std::vector<Models::PackageModel>> GetList(
        std::string categoryFilter, std::optional<Guid> idFilter, std::int32_t take, std::optional<Guid> pageToken)
        = 0;
    // No hero list and an empty one are different arguments, so pass an empty optional when the
    // purchase names no heroes.
    virtual Platform::Async::Task<Models::PackageBuyResponse> Buy(
        Guid packageId, std::optional<std::vector<Models::BuyPackageHeroModel>> heroes)
        = 0;
};

} // namespace Data::Repositories
