// BuyPackageRequest: buys a package (heroes absent when it takes none).
#pragma once

#include "api/models/BuyPackageHeroModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Data::Models {

struct BuyPackageRequest {
    Guid PackageId;
    std::optional<std::vector<BuyPackageHeroModel>> Heroes;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("packageId", &BuyPackageRequest::PackageId), Field("heroes", &BuyPackageRequest::Heroes));
    }
};

} // namespace Data::Models
