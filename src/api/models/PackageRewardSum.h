// PackageRewardSum: the amount a reward item gives.
#pragma once

#include "api/models/SumModel.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct PackageRewardSum {
    SumModel Reward;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("reward", &PackageRewardSum::Reward));
    }
};

} // namespace Data::Models
