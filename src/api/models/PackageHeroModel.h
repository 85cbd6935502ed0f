// PackageHeroModel: a hero item of a package.
#pragma once

#include "api/models/PackageHeroDescriptionModel.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct PackageHeroModel {
    PackageHeroDescriptionModel HeroDescription;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("heroDescription", &PackageHeroModel::HeroDescription));
    }
};

} // namespace Data::Models
