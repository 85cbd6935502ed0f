// HeroLevelUpRequest: levels a hero up (by one level when no count is given).
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace Data::Models {

struct HeroLevelUpRequest {
    Guid AssetId;
    std::optional<std::int32_t> LevelsCount;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("assetId", &HeroLevelUpRequest::AssetId), Field("levelsCount", &HeroLevelUpRequest::LevelsCount));
    }
};

} // namespace Data::Models
