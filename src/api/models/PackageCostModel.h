// PackageCostModel: one cost item of a package (an amount or a hero).
#pragma once

#include "api/models/PackageCostSum.h"
#include "api/models/PackageHeroModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

struct PackageCostModel {
    Guid Id;
    std::string Name;
    std::optional<PackageCostSum> Sum;
    std::optional<PackageHeroModel> Hero;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &PackageCostModel::Id), Field("name", &PackageCostModel::Name), Field("sum", &PackageCostModel::Sum),
            Field("hero", &PackageCostModel::Hero));
    }
};

} // namespace Data::Models
