// StartPveUserRequest: the body of "/api/v1/pve/start".
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

struct StartPveUserRequest {
    Guid TeamId;
    std::string Difficulty;
    double EnergySum = 0; // 0 when no energy multiplier is chosen

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("teamId", &StartPveUserRequest::TeamId), Field("difficulty", &StartPveUserRequest::Difficulty),
            Field("energySum", &StartPveUserRequest::EnergySum));
    }
};

} // namespace Data::Models
