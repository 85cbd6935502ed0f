// PageResponse<TValue, TToken>: one page of a listing and the token of the next.
#pragma once

#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

template<typename TValue, typename TToken> struct PageResponse {
    std::vector<TValue> Values;
    TToken NextPageToken {};

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("values", &PageResponse::Values), Field("nextPageToken", &PageResponse::NextPageToken));
    }
};

} // namespace Data::Models
