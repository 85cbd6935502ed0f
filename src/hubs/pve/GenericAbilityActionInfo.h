// GenericAbilityActionInfo: a hero whose ability acted in a step.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct GenericAbilityActionInfo {
    std::int32_t Index = 0;

    GenericAbilityActionInfo() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit GenericAbilityActionInfo(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Index", &GenericAbilityActionInfo::Index));
    }
};

} // namespace Data::Models::PveHub
