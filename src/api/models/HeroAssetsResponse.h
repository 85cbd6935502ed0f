// HeroAssetsResponse: the answer of the hero list.
#pragma once

#include "api/models/HeroAsset.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

struct HeroAssetsResponse {
    std::vector<HeroAsset> Heroes;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("heroes", &HeroAssetsResponse::Heroes));
    }
};

} // namespace Data::Models
