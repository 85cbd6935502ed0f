// EvolutionRequest: evolves a hero by sacrificing two others.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Carries three ids of one Guid type, told apart only by member and key. The struct does not
// compare them, so a caller fills in three different heroes and keeps the evolving one first.
struct EvolutionRequest {
    Guid EvolvingAssetId;
    Guid SacrificeAsset1Id;
    Guid SacrificeAsset2Id;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("evolvingAssetId", &EvolutionRequest::EvolvingAssetId),
            Field("sacrificeAsset1Id", &EvolutionRequest::SacrificeAsset1Id),
            Field("sacrificeAsset2Id", &EvolutionRequest::SacrificeAsset2Id));
    }
};

} // namespace Data::Models
