// UpdateTeamRequest: replaces a team's name and heroes.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models {

// Carries a team's id, its name and an optional list of hero ids as a JSON body.
struct UpdateTeamRequest {
    Guid TeamId;
    std::string Name;
    std::optional<std::vector<Guid>> AssetsIds;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        // The key is assetIds although the member is AssetsIds; it matches the key in TeamModel,
        // so keep the literal when renaming the member.
        return std::tuple(Field("teamId", &UpdateTeamRequest::TeamId), Field("name", &UpdateTeamRequest::Name),
            Field("assetIds", &UpdateTeamRequest::AssetsIds));
    }
};

} // namespace Data::Models
