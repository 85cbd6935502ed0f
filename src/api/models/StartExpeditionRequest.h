// StartExpeditionRequest: sends a team on an expedition.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Carries the team id and difficulty that ExpeditionsRepository::Start posts. Start fills the
// members by position, so keep their order in step with it.
struct StartExpeditionRequest {
    Guid TeamId;
    std::string Difficulty;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("teamId", &StartExpeditionRequest::TeamId), Field("difficulty", &StartExpeditionRequest::Difficulty));
    }
};

} // namespace Data::Models
