// AssetSumModel: an amount credited to one hero.
#pragma once

#include "api/models/SumModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct AssetSumModel {
    SumModel Sum;
    Guid AssetId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sum", &AssetSumModel::Sum), Field("assetId", &AssetSumModel::AssetId));
    }
};

} // namespace Data::Models
