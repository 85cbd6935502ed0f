// CreationOnAltarCostModel: the price of creating a hero of one rarity.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Splits a price into two parts. EssentialPrice means nothing without EssentialCurrency, which
// names its currency as text, while FurPrice needs no such companion; both amounts are Decimal
// rather than binary floating point.
struct CreationOnAltarCostModel {
    Decimal EssentialPrice;
    std::string EssentialCurrency;
    Decimal FurPrice;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("essentialPrice", &CreationOnAltarCostModel::EssentialPrice),
            Field("essentialCurrency", &CreationOnAltarCostModel::EssentialCurrency),
            Field("furPrice", &CreationOnAltarCostModel::FurPrice));
    }
};

} // namespace Data::Models
