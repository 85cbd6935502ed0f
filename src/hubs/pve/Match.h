// Match: one matched group of cells.
#pragma once

#include "hubs/pve/FieldIndex.h"
#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

struct Match {
    std::int32_t Color = 0;
    std::vector<FieldIndex> Indices;

    Match() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit Match(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Color", &Match::Color), Field("Indices", &Match::Indices));
    }
};

} // namespace Data::Models::PveHub
