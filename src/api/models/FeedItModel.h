// FeedItModel: the answer of feeding one hero to another.
#pragma once

#include "api/models/HeroStats.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct FeedItModel {
    HeroStats Stats;
    Decimal RewardExperience;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("stats", &FeedItModel::Stats), Field("rewardExperience", &FeedItModel::RewardExperience));
    }
};

} // namespace Data::Models
