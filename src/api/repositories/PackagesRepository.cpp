// PackagesRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/PackagesRepository.h"

#include "api/models/BuyPackageRequest.h"
#include "api/models/GetPackagePageFilter.h"
#include "api/models/GetPackagePageRequest.h"
#include "api/models/PageResponse.h"

namespace Data::Repositories {

Platform::Async::Task<std::vector<Models::PackageModel>> PackagesRepository::GetList(
    std::string categoryFilter, std::optional<Guid> idFilter, std::int32_t take, std::optional<Guid> pageToken)
{
    Models::GetPackagePageRequest<std::optional<Guid>> request;
    request.Take = take;
    request.PageToken = pageToken;
    request.Filter = Models::GetPackagePageFilter { idFilter, std::move(categoryFilter) };
    // Only the first page is read; the server returns every package for the take the callers pass.
    auto page = co_await Post<Models::PageResponse<Models::PackageModel, Guid>>("/api/v1/packages/get-page", std::move(request));
    co_return std::move(page.Values);
}

Platform::Async::Task<Models::PackageBuyResponse> PackagesRepository::Buy(
    Guid packageId, std::optional<std::vector<Models::BuyPackageHeroModel>> heroes)
{
    Models::BuyPackageRequest request { packageId, std::move(heroes) };
    co_return co_await Post<Models::PackageBuyResponse>("/api/v1/packages/buy", std::move(request));
}

} // namespace Data::Repositories
