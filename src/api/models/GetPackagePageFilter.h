// GetPackagePageFilter: which packages a page request asks for.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

struct GetPackagePageFilter {
    std::optional<Guid> Id;
    std::string CategoryId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &GetPackagePageFilter::Id), Field("categoryId", &GetPackagePageFilter::CategoryId));
    }
};

} // namespace Data::Models
