// CreateAssetOnAltarRequest: asks for a new hero of a rarity.
#pragma once

#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

struct CreateAssetOnAltarRequest {
    std::string Rarity;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("rarity", &CreateAssetOnAltarRequest::Rarity));
    }
};

} // namespace Data::Models
