// SacrificeReward: the answer of a sacrifice.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Brings back the amount and currency that HeroesRepository::Sacrifice answers with. The amount
// means little without the currency, so pass both on together.
struct SacrificeReward {
    Decimal Reward;
    std::string Currency;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("reward", &SacrificeReward::Reward), Field("currency", &SacrificeReward::Currency));
    }
};

} // namespace Data::Models
