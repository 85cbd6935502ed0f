// NullObjectSessionLogger: the session log when logging is off: it writes nothing.
#pragma once

#include "hubs/session/IPveSessionLogger.h"

#include <stdexcept>

namespace UI::Battle {

class NullObjectSessionLogger final : public IPveSessionLogger {
public:
    void LogClientStep(std::int32_t, Data::Models::PveHub::FieldIndex, std::vector<Data::Models::PveHub::FieldIndex>,
        std::vector<Data::Models::PveHub::HeroStepRequest>) override
    {
    }
    void LogServerEvent(std::string, std::string) override { }
    // There is no file; the result screen only offers the log when logging is on.
    std::string GetLogFilePath() override { throw std::logic_error("The session log is not implemented while logging is off."); }
};

} // namespace UI::Battle
