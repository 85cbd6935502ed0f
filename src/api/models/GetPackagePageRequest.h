// GetPackagePageRequest<T>: one page of the package catalogue, T being the page-token type.
#pragma once

#include "api/models/GetPackagePageFilter.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace Data::Models {

template<typename T> struct GetPackagePageRequest {
    std::optional<std::int32_t> Take;
    T PageToken {};
    GetPackagePageFilter Filter;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("take", &GetPackagePageRequest::Take), Field("pageToken", &GetPackagePageRequest::PageToken),
            Field("filter", &GetPackagePageRequest::Filter));
    }
};

} // namespace Data::Models
