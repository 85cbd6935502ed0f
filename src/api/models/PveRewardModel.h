// PveRewardModel: what a PVE battle earned.
#pragma once

#include "api/models/AssetSumModel.h"
#include "api/models/SumModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

// Groups battle earnings into currency amounts, per-asset amounts and asset ids, and maps the
// three lists to JSON through JsonMembers.
struct PveRewardModel {
    std::vector<SumModel> UserSums;
    std::vector<AssetSumModel> AssetSums;
    // Holds ids only, so a caller that wants to show the heroes has to get their details
    // elsewhere.
    std::vector<Guid> Assets;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("userSums", &PveRewardModel::UserSums), Field("assetSums", &PveRewardModel::AssetSums),
            Field("assets", &PveRewardModel::Assets));
    }
};

} // namespace Data::Models
