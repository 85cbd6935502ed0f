// ApiResult<T>: the envelope of every REST answer.
#pragma once

#include "api/models/ApiError.h"
#include "platform/json/Field.h"

#include <optional>
#include <tuple>

namespace Data::Models {

// "Data" and "Error" carry no explicit JSON names, so the lenient reader also finds "data" and "error".
template<typename T> struct ApiResult {
    T Data {};
    std::optional<ApiError> Error;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Data", &ApiResult::Data), Field("Error", &ApiResult::Error));
    }
};

} // namespace Data::Models
