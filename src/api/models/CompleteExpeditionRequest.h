// CompleteExpeditionRequest: collects a finished expedition.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Carries a single expedition id and nothing about the reward; JsonMembers maps that id to its
// key, which stays independent of the member's name.
struct CompleteExpeditionRequest {
    Guid ExpeditionId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("expeditionId", &CompleteExpeditionRequest::ExpeditionId));
    }
};

} // namespace Data::Models
