// MatchCollection: one stage of a cascade: the board after it and the groups it removed.
#pragma once

#include "hubs/pve/FieldModel.h"
#include "hubs/pve/Match.h"
#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

struct MatchCollection {
    FieldModel Field;
    std::vector<Match> Matches;

    MatchCollection() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit MatchCollection(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Field", &MatchCollection::Field), Field("Matches", &MatchCollection::Matches));
    }
};

} // namespace Data::Models::PveHub
