// StepResponseMessage: the resolution of one step, payload of the "Step" event.
#pragma once

#include "hubs/pve/AbilityInfo.h"
#include "hubs/pve/ActionInfo.h"
#include "hubs/pve/GenericAbilityActionInfo.h"
#include "hubs/pve/MatchCollection.h"
#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

struct StepResponseMessage {
    std::int32_t Turn = 0;
    std::int64_t TimeMicroseconds = 0;
    std::vector<MatchCollection> Changes;
    std::vector<ActionInfo> Actions;
    std::optional<std::string> Result;
    std::vector<AbilityInfo> PlayerAbilities;
    std::vector<AbilityInfo> EnemyAbilities;
    std::vector<GenericAbilityActionInfo> AbilityActions;
    bool Timeout = false;

    StepResponseMessage() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit StepResponseMessage(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Turn", &StepResponseMessage::Turn), Field("TimeMicroseconds", &StepResponseMessage::TimeMicroseconds),
            Field("Changes", &StepResponseMessage::Changes), Field("Actions", &StepResponseMessage::Actions),
            Field("Result", &StepResponseMessage::Result), Field("PlayerAbilities", &StepResponseMessage::PlayerAbilities),
            Field("EnemyAbilities", &StepResponseMessage::EnemyAbilities), Field("AbilityActions", &StepResponseMessage::AbilityActions),
            Field("Timeout", &StepResponseMessage::Timeout));
    }
};

} // namespace Data::Models::PveHub
