// SacrificeRequest: sacrifices one hero.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Carries the single id that HeroesRepository::Sacrifice fills in and posts, under the JSON key
// assetId.
struct SacrificeRequest {
    Guid AssetId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("assetId", &SacrificeRequest::AssetId));
    }
};

} // namespace Data::Models
