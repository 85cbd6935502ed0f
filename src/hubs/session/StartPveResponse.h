// StartPveResponse: the new battle session and the token that opens its hub connection.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// The token lives only in memory: the battle hub's provider keeps it for the connection.
struct StartPveResponse {
    Guid SessionId;
    std::string Token;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sessionId", &StartPveResponse::SessionId), Field("token", &StartPveResponse::Token));
    }
};

} // namespace Data::Models
