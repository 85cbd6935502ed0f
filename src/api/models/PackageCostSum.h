// PackageCostSum: the amount a cost item takes.
#pragma once

#include "api/models/SumModel.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct PackageCostSum {
    SumModel Price;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("price", &PackageCostSum::Price));
    }
};

} // namespace Data::Models
