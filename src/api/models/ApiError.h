// ApiError: the error object of a refused call.
#pragma once

#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

struct ApiError {
    std::string Code;
    std::string Message;
    std::optional<std::string> Error;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("code", &ApiError::Code), Field("message", &ApiError::Message), Field("error", &ApiError::Error));
    }
};

} // namespace Data::Models
