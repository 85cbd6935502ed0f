// HeroLevelUpResponse: the answer of a level-up.
#pragma once

#include "api/models/HeroStats.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Returns the complete stats after the level-up rather than a difference, so a caller can replace
// the old HeroStats whole; FurCost is reported beside them.
struct HeroLevelUpResponse {
    HeroStats NewStats;
    Decimal FurCost;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("newStats", &HeroLevelUpResponse::NewStats), Field("furCost", &HeroLevelUpResponse::FurCost));
    }
};

} // namespace Data::Models
