// HeroLevelRequirementsModel: experience and price of one hero level.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Pairs an experience figure with a fur price for one level. The entry holds no level number, so
// its place in the lists of HeroRarityModel is what identifies it.
struct HeroLevelRequirementsModel {
    Decimal TotalExperience;
    Decimal LevelUpFurPrice;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("totalExperience", &HeroLevelRequirementsModel::TotalExperience),
            Field("levelUpFurPrice", &HeroLevelRequirementsModel::LevelUpFurPrice));
    }
};

} // namespace Data::Models
