// CustomLogger: the enabled flag in front of the log console.
#include "core/CustomLogger.h"

#include "core/LogConsole.h"
#include "platform/async/Spawn.h"

#include <atomic>
#include <cstdio>

namespace LoggerUtils {

namespace {

std::atomic<bool> enabled { false };

void Write(LogType type, std::string const& message) noexcept
{
    if (!enabled.load(std::memory_order_relaxed))
        return;
    try {
        LogConsole::Write(type, message);
    } catch (...) {
        // A listener's failure must not travel into the code that logged.
    }
}

} // namespace

void CustomLogger::SetEnabled(bool value)
{
    enabled.store(value);
    InstallAsFailureSink();
}

bool CustomLogger::IsEnabled()
{
    return enabled.load();
}

void CustomLogger::Log(std::string const& message)
{
    Write(LogType::Log, message);
}

void CustomLogger::LogWarning(std::string const& message)
{
    Write(LogType::Warning, message);
}

void CustomLogger::LogError(std::string const& message)
{
    Write(LogType::Error, message);
}

void CustomLogger::InstallAsFailureSink()
{
    Platform::Async::SetFailureSink([](std::string const& what) {
        if (enabled.load())
            LogError(what);
        else
            std::fprintf(stderr, "%s\n", what.c_str());
    });
}

} // namespace LoggerUtils
