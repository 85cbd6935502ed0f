// PveSessionLogger: entry texts, the time stamp and appending to the file.
#include "hubs/session/PveSessionLogger.h"

#include "core/IOException.h"
#include "platform/engine/Application.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace UI::Battle {

// Turns battle steps and server events into text entries and appends them to one log file.
// Constructing a logger empties a file left at its path, so it has to happen before the first
// entry of a battle and not during one. Both log methods only build the text; WriteEntry adds the
// stamp and does the file work, so its failures reach their callers as Data::IOException.
PveSessionLogger::PveSessionLogger()
    : PveSessionLogger(Platform::Engine::Application::PersistentDataPath().string() + "/pve-session-log")
{
}

// An empty clock is replaced by CurrentStamp, which lets WriteEntry call _stamp without checking
// it.
PveSessionLogger::PveSessionLogger(std::string logFilePath, Clock stamp)
    : _logFilePath(std::move(logFilePath))
    , _stamp(stamp ? std::move(stamp) : Clock(&CurrentStamp))
{
    // Each battle starts a fresh log; a missing file is created by the first entry.
    std::error_code error;
    // With the error code overload a failed check does not throw; it counts as no file, and
    // emptying is skipped.
    if (std::filesystem::exists(_logFilePath, error)) {
        std::ofstream truncate(_logFilePath, std::ios::binary | std::ios::trunc);
        if (!truncate)
            throw Data::IOException("Could not empty the session log " + _logFilePath);
    }
}

void PveSessionLogger::LogClientStep(std::int32_t enemy, Data::Models::PveHub::FieldIndex item,
    std::vector<Data::Models::PveHub::FieldIndex> path, std::vector<Data::Models::PveHub::HeroStepRequest> heroes)
{
    std::string content = "Client: Step\nEnemy: " + std::to_string(enemy) + ", Item: " + item.ToString() + ", Path: [";
    // The separator goes before every element but the first, so an empty path gives "Path: []".
    for (std::size_t i = 0; i < path.size(); ++i)
        content += (i ? ", " : "") + path[i].ToString();
    content += "], Abilities: [";
    for (std::size_t i = 0; i < heroes.size(); ++i)
        content += (i ? ", " : "") + heroes[i].ToString();
    content += "]";
    WriteEntry(content);
}

void PveSessionLogger::LogServerEvent(std::string eventName, std::string content)
{
    WriteEntry("Server: " + eventName + "\n" + content);
}

void PveSessionLogger::WriteEntry(std::string const& content)
{
    std::ofstream file(_logFilePath, std::ios::binary | std::ios::app);
    file << "[" << _stamp() << "] " << content << "\n";
    // Flushing before the check matters: a buffered write could otherwise fail in the destructor,
    // which reports nothing.
    file.flush();
    if (!file)
        throw Data::IOException("Could not write the session log " + _logFilePath);
}

std::string PveSessionLogger::FormatStamp(int hour, int minute, int second, int tenThousandths)
{
    // Hour 0 gives 12, 12 stays 12 and 13 gives 1.
    int const twelve = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%04d", twelve, minute, second, tenThousandths);
    return buffer;
}

std::string PveSessionLogger::CurrentStamp()
{
    auto const now = std::chrono::system_clock::now();
    auto const seconds = std::chrono::system_clock::to_time_t(now);
    // Microseconds within the second, from the same reading as the seconds; 123456 becomes 1234
    // ten-thousandths below.
    auto const fraction = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm local {};
    localtime_r(&seconds, &local);
    return FormatStamp(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(fraction / 100));
}

} // namespace UI::Battle
