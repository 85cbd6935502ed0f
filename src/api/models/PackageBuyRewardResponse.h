// PackageBuyRewardResponse: what a purchase gave.
#pragma once

#include "api/models/HeroAsset.h"
#include "api/models/SumModel.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

// Lists amounts and heroes side by side. Heroes are full HeroAsset entries, not bare ids as in
// ExpeditionRewardModel, so their attributes can be used without another lookup.
struct PackageBuyRewardResponse {
    std::vector<SumModel> Sums;
    std::vector<HeroAsset> Heroes;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sums", &PackageBuyRewardResponse::Sums), Field("heroes", &PackageBuyRewardResponse::Heroes));
    }
};

} // namespace Data::Models
