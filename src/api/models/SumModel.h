// SumModel: an amount of one account currency.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

struct SumModel {
    std::string Currency;
    Decimal Sum;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("currency", &SumModel::Currency), Field("sum", &SumModel::Sum));
    }
};

} // namespace Data::Models
