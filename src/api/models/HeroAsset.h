// HeroAsset: one hero owned by a player.
#pragma once

#include "api/models/HeroModel.h"
#include "api/models/ServerData.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Wraps a hero's attributes with data about the owned asset itself. LockReason and NftId are
// optional, so absence stays distinct from an empty reason or an id of zero.
struct HeroAsset {
    std::string AssetType;
    // The type is written in full because the member has the same name, which hides the type
    // inside this struct.
    Data::Models::ServerData ServerData;
    HeroModel Attributes;
    std::optional<std::string> LockReason;
    std::optional<std::uint64_t> NftId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("assetType", &HeroAsset::AssetType), Field("serverData", &HeroAsset::ServerData),
            Field("attributes", &HeroAsset::Attributes), Field("lockReason", &HeroAsset::LockReason), Field("nftId", &HeroAsset::NftId));
    }
};

} // namespace Data::Models
