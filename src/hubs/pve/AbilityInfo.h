// AbilityInfo: the state of one hero's ability.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct AbilityInfo {
    std::int32_t Index = 0;
    std::int32_t CooldownTurn = 0;
    bool CanActivate = false;
    bool WillBeActivated = false;

    AbilityInfo() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit AbilityInfo(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Index", &AbilityInfo::Index), Field("CooldownTurn", &AbilityInfo::CooldownTurn),
            Field("CanActivate", &AbilityInfo::CanActivate), Field("WillBeActivated", &AbilityInfo::WillBeActivated));
    }
};

} // namespace Data::Models::PveHub
