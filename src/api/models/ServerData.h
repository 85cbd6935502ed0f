// ServerData: a hero asset's identity on the server.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace Data::Models {

// Pairs an asset's id with its optional owner and NFT id and a withdrawal flag, and maps them to
// JSON through JsonMembers.
struct ServerData {
    Guid Id;
    std::optional<Guid> UserId;
    // Being optional keeps "no id" apart from an id of 0, so test for presence before reading it.
    std::optional<std::uint64_t> NftId;
    bool WithdrawalDisallowed = false;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &ServerData::Id), Field("userId", &ServerData::UserId), Field("nftId", &ServerData::NftId),
            Field("withdrawalDisallowed", &ServerData::WithdrawalDisallowed));
    }
};

} // namespace Data::Models
