// ActionInfo: one attack or heal.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct ActionInfo {
    bool IsPlayer = false;
    std::int32_t Index = 0;
    bool IsPlayerTarget = false;
    std::int32_t Target = 0;
    double Multiplier = 0;
    std::int32_t Change = 0;
    std::int32_t Health = 0;
    bool UsedAbility = false;

    ActionInfo() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit ActionInfo(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("IsPlayer", &ActionInfo::IsPlayer), Field("Index", &ActionInfo::Index),
            Field("IsPlayerTarget", &ActionInfo::IsPlayerTarget), Field("Target", &ActionInfo::Target),
            Field("Multiplier", &ActionInfo::Multiplier), Field("Change", &ActionInfo::Change), Field("Health", &ActionInfo::Health),
            Field("UsedAbility", &ActionInfo::UsedAbility));
    }
};

} // namespace Data::Models::PveHub
