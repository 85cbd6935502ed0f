// TeamModel: one of the player's teams.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models {

// Ties a team's name and its heroes' ids to the owning user and maps them to JSON through
// JsonMembers.
struct TeamModel {
    Guid UserId;
    Guid TeamId;
    std::string Name;
    std::vector<Guid> AssetIds;
    // No value and an empty text are different states, so check for presence instead of comparing
    // with an empty string.
    std::optional<std::string> LockReason;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("userId", &TeamModel::UserId), Field("teamId", &TeamModel::TeamId), Field("name", &TeamModel::Name),
            Field("assetIds", &TeamModel::AssetIds), Field("lockReason", &TeamModel::LockReason));
    }
};

} // namespace Data::Models
