// InitPveMessage: the board, armies, colours and durations, payload of the "Init" event.
#pragma once

#include "hubs/pve/ColorModel.h"
#include "hubs/pve/FieldModel.h"
#include "hubs/pve/HeroModel.h"
#include "hubs/pve/StepResponseMessage.h"
#include "hubs/pve/TimerInfo.h"
#include "platform/json/Field.h"
#include "platform/json/Guid.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

struct InitPveMessage {
    Platform::Json::Guid Id;
    std::int64_t TimeMicroseconds = 0;
    FieldModel Field;
    std::vector<HeroModel> PlayerArmy;
    std::vector<HeroModel> EnemyArmy;
    std::int64_t SessionDurationSeconds = 0;
    std::int64_t StepDurationSeconds = 0;
    std::vector<ColorModel> Colors;
    std::int64_t ClientStepDurationSeconds = 0;
    std::vector<StepResponseMessage> StepsOnReconnection;
    std::int64_t StepStartMicroseconds = 0;
    TimerInfo Timers;

    InitPveMessage() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit InitPveMessage(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Id", &InitPveMessage::Id), Field("TimeMicroseconds", &InitPveMessage::TimeMicroseconds),
            Field("Field", &InitPveMessage::Field), Field("PlayerArmy", &InitPveMessage::PlayerArmy),
            Field("EnemyArmy", &InitPveMessage::EnemyArmy), Field("SessionDurationSeconds", &InitPveMessage::SessionDurationSeconds),
            Field("StepDurationSeconds", &InitPveMessage::StepDurationSeconds), Field("Colors", &InitPveMessage::Colors),
            Field("ClientStepDurationSeconds", &InitPveMessage::ClientStepDurationSeconds),
            Field("StepsOnReconnection", &InitPveMessage::StepsOnReconnection),
            Field("StepStartMicroseconds", &InitPveMessage::StepStartMicroseconds), Field("Timers", &InitPveMessage::Timers));
    }
};

} // namespace Data::Models::PveHub
