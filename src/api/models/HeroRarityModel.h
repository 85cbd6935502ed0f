// HeroRarityModel: the rules of one rarity.
#pragma once

#include "api/models/CreationOnAltarCostModel.h"
#include "api/models/HeroLevelRequirementsModel.h"
#include "api/models/SacrificeInfoModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models {

// Gathers the prices and level tables that apply to one rarity, identified by Name. The creation
// cost and the sacrifice information are optional, so check each before use.
struct HeroRarityModel {
    std::string Name;
    // The outer list is by evolution and the inner one by level; inner lists may differ in length,
    // so check both indexes against their own list.
    std::vector<std::vector<HeroLevelRequirementsModel>> RequirementsByEvo;
    Decimal FeedingPriceInFur;
    // An absent cost differs from a cost of zero, which would be a present model with zero prices.
    std::optional<CreationOnAltarCostModel> CreationOnAltarCost;
    Decimal EvoPriceInFur;
    std::optional<SacrificeInfoModel> SacrificeInfo;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("name", &HeroRarityModel::Name), Field("requirementsByEvo", &HeroRarityModel::RequirementsByEvo),
            Field("feedingPriceInFur", &HeroRarityModel::FeedingPriceInFur),
            Field("creationOnAltarCost", &HeroRarityModel::CreationOnAltarCost), Field("evoPriceInFur", &HeroRarityModel::EvoPriceInFur),
            Field("sacrificeInfo", &HeroRarityModel::SacrificeInfo));
    }
};

} // namespace Data::Models
