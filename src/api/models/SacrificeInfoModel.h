// SacrificeInfoModel: what sacrificing a hero of one rarity costs and yields.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models {

// Describes a sacrifice by its price and by a reward range in a named currency, mapped to JSON
// through JsonMembers.
struct SacrificeInfoModel {
    std::string RewardEssentialCurrency;
    Decimal FurPrice;
    // The bounds are whole 32-bit numbers, while the price above and the amount in SacrificeReward
    // are Decimal, so comparing them needs a conversion.
    std::int32_t MinReward = 0;
    std::int32_t MaxReward = 0;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("rewardEssentialCurrency", &SacrificeInfoModel::RewardEssentialCurrency),
            Field("furPrice", &SacrificeInfoModel::FurPrice), Field("minReward", &SacrificeInfoModel::MinReward),
            Field("maxReward", &SacrificeInfoModel::MaxReward));
    }
};

} // namespace Data::Models
