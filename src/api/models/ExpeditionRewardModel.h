// ExpeditionRewardModel: what an expedition yielded.
#pragma once

#include "api/models/AssetSumModel.h"
#include "api/models/SumModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

// Separates three kinds of yield: sums with no hero attached, sums that each name their hero
// through AssetId, and bare hero ids. A hero in Assets comes without its attributes, which must be
// found elsewhere by id.
struct ExpeditionRewardModel {
    std::vector<SumModel> UserSums;
    std::vector<AssetSumModel> AssetSums;
    std::vector<Guid> Assets;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("userSums", &ExpeditionRewardModel::UserSums), Field("assetSums", &ExpeditionRewardModel::AssetSums),
            Field("assets", &ExpeditionRewardModel::Assets));
    }
};

} // namespace Data::Models
