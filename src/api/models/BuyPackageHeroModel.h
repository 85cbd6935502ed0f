// BuyPackageHeroModel: a hero handed over for a hero cost item.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct BuyPackageHeroModel {
    Guid CostItemId;
    Guid AssetId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("costItemId", &BuyPackageHeroModel::CostItemId), Field("assetId", &BuyPackageHeroModel::AssetId));
    }
};

} // namespace Data::Models
