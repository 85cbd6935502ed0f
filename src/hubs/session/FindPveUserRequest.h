// FindPveUserRequest: the body of "/api/v1/pve/find".
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Carries one session id under the JSON key "sessionId"; PveSessionRepository::Find fills it by
// brace initialisation, in member order.
struct FindPveUserRequest {
    Guid SessionId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sessionId", &FindPveUserRequest::SessionId));
    }
};

} // namespace Data::Models
