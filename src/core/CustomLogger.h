// CustomLogger: the switchable front through which every log line of the client goes.
#pragma once

#include <string>

namespace LoggerUtils {

// Off until SetEnabled(true): start-up copies the ENABLE_CONSOLE_LOGS configuration into it. The
// flag is written at start-up and read from any thread. Never throws.
class CustomLogger {
public:
    // Also installs the logger as the sink for failures of spawned tasks.
    static void SetEnabled(bool value);
    static bool IsEnabled();

    static void Log(std::string const& message);
    static void LogWarning(std::string const& message);
    static void LogError(std::string const& message);

    // Spawned-task failures then go to LogError while logging is on, and to stderr while it is
    // off, so that none is lost silently. SetEnabled calls it; start-up may call it earlier.
    static void InstallAsFailureSink();
};

} // namespace LoggerUtils
