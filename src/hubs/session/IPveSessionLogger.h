// IPveSessionLogger: the battle session log, written step by step when enabled.
#pragma once

#include "hubs/pve/FieldIndex.h"
#include "hubs/pve/HeroStepRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UI::Battle {

class IPveSessionLogger {
public:
    virtual ~IPveSessionLogger() = default;
    virtual void LogClientStep(std::int32_t enemy, Data::Models::PveHub::FieldIndex item,
        std::vector<Data::Models::PveHub::FieldIndex> path, std::vector<Data::Models::PveHub::HeroStepRequest> heroes)
        = 0;
    virtual void LogServerEvent(std::string eventName, std::string content) = 0;
    virtual std::string GetLogFilePath() = 0;
};

} // namespace UI::Battle
