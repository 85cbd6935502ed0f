// PackageRewardModel: one reward item of a package (an amount or a hero).
#pragma once

#include "api/models/PackageHeroModel.h"
#include "api/models/PackageRewardSum.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

struct PackageRewardModel {
    Guid Id;
    std::string Name;
    std::optional<PackageRewardSum> Sum;
    std::optional<PackageHeroModel> Hero;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &PackageRewardModel::Id), Field("name", &PackageRewardModel::Name),
            Field("sum", &PackageRewardModel::Sum), Field("hero", &PackageRewardModel::Hero));
    }
};

} // namespace Data::Models
