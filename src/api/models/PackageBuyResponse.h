// PackageBuyResponse: the answer of a purchase.
#pragma once

#include "api/models/PackageBuyRewardResponse.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct PackageBuyResponse {
    PackageBuyRewardResponse Reward;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("reward", &PackageBuyResponse::Reward));
    }
};

} // namespace Data::Models
