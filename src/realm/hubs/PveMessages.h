// PveMessages: the battle hub's payloads as positional MessagePack arrays, and the "Step" request read back.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"
#include "realm/battle/Battle.h"
#include "realm/battle/Step.h"

#include <cstdint>
#include <string>

namespace Realm::Hubs {

struct InitTimes {
    std::int64_t NowMicroseconds = 0;
    std::int64_t SessionDurationSeconds = 0;
    std::int64_t StepDurationSeconds = 0;
    std::int64_t ClientStepDurationSeconds = 0;
    std::int64_t StepStartMicroseconds = 0;
    std::int64_t SessionRemainingMilliseconds = 0;
    std::int64_t StepRemainingMilliseconds = 0;
};

class PveMessages {
public:
    static Platform::Net::MsgpackValue Init(const std::string& sessionId, const Battle::Battle& battle, const InitTimes& times);
    static Platform::Net::MsgpackValue Step(const Battle::StepResult& step);
    static Platform::Net::MsgpackValue Abort(const std::string& reason);

    // [enemy, [row, column], [[row, column]…], [[index, activate]…]]; throws std::invalid_argument
    // when the value does not have that shape.
    static Battle::StepRequest ReadStepRequest(const Platform::Net::MsgpackValue& value);
};

} // namespace Realm::Hubs
