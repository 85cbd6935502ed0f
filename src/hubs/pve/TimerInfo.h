// TimerInfo: the time left in the battle and in the current step.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct TimerInfo {
    std::int64_t SessionRemainingMilliseconds = 0;
    std::int64_t StepRemainingMilliseconds = 0;

    TimerInfo() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit TimerInfo(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("SessionRemainingMilliseconds", &TimerInfo::SessionRemainingMilliseconds),
            Field("StepRemainingMilliseconds", &TimerInfo::StepRemainingMilliseconds));
    }
};

} // namespace Data::Models::PveHub
