// PackageHeroDescriptionModel: which heroes qualify for a package item.
#pragma once

#include "api/models/PackageHeroPropertyModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

// Joins an id with a list of conditions, each naming a hero property and its value. An empty list
// states no condition, and the id belongs to the description, not to an owned hero.
struct PackageHeroDescriptionModel {
    Guid Id;
    std::vector<PackageHeroPropertyModel> Properties;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &PackageHeroDescriptionModel::Id), Field("properties", &PackageHeroDescriptionModel::Properties));
    }
};

} // namespace Data::Models
