// LogConsole: the process's log: each line goes to stderr and to every subscribed listener.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace LoggerUtils {

enum class LogType { Log, Warning, Error };

// Write() may be called from any thread; listeners are called on the writing thread, so they must
// be thread-safe themselves (the on-screen console is). Subscribing and unsubscribing swap an
// immutable listener list, so no lock is held while listeners run.
class LogConsole {
public:
    using Listener = std::function<void(std::string const& message, std::string const& stackTrace, LogType type)>;
    using Subscription = std::uint64_t;

    static void Write(LogType type, std::string const& message, std::string const& stackTrace = {});
    static Subscription Subscribe(Listener listener);
    static void Unsubscribe(Subscription subscription);

    // Where lines go besides the listeners; stderr unless replaced (tests capture it).
    using Sink = std::function<void(std::string_view line)>;
    static void SetSink(Sink sink);
};

} // namespace LoggerUtils
