// PackageHeroReferenceModel: a hero condition that refers to another cost item.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct PackageHeroReferenceModel {
    Guid ReferenceId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("referenceId", &PackageHeroReferenceModel::ReferenceId));
    }
};

} // namespace Data::Models
