// AssetRequest: names one hero asset.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

struct AssetRequest {
    Guid Id;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &AssetRequest::Id));
    }
};

} // namespace Data::Models
