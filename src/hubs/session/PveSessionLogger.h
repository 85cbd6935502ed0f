// PveSessionLogger: the battle session log file, emptied when a battle scene makes a new logger.
#pragma once

#include "hubs/session/IPveSessionLogger.h"

#include <functional>
#include <string>

namespace UI::Battle {

// Each entry is "[hh:mm:ss.ffff] " (local time, 12-hour clock) and its content, then "\n";
// contents may span several lines. Write failures raise Data::IOException.
class PveSessionLogger final : public IPveSessionLogger {
public:
    using Clock = std::function<std::string()>;

    // The log at the engine's persistent data directory + "/pve-session-log".
    PveSessionLogger();
    // Another file, and another clock (tests).
    explicit PveSessionLogger(std::string logFilePath, Clock stamp = {});

    void LogClientStep(std::int32_t enemy, Data::Models::PveHub::FieldIndex item, std::vector<Data::Models::PveHub::FieldIndex> path,
        std::vector<Data::Models::PveHub::HeroStepRequest> heroes) override;
    void LogServerEvent(std::string eventName, std::string content) override;
    std::string GetLogFilePath() override { return _logFilePath; }

    // "hh:mm:ss.ffff" with hours on the 12-hour clock (0 and 12 both read 12).
    static std::string FormatStamp(int hour, int minute, int second, int tenThousandths);
    static std::string CurrentStamp();

private:
    void WriteEntry(std::string const& content);

    std::string _logFilePath;
    Clock _stamp;
};

} // namespace UI::Battle
