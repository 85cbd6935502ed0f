// FeedRequest: feeds one hero to another.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Names two heroes by ids of the same type; swapping them compiles but exchanges the hero that is
// kept and the one given up.
struct FeedRequest {
    Guid AssetId;
    Guid SacrificeId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("assetId", &FeedRequest::AssetId), Field("sacrificeId", &FeedRequest::SacrificeId));
    }
};

} // namespace Data::Models
