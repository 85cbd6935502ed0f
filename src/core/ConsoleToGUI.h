// ConsoleToGUI: the on-screen log console of test builds (its text model; drawing is the UI's).
#pragma once

#include "core/LogConsole.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace DebugStuff {

// One console at a time (Instance). Log() may be called from any thread: the texts are immutable
// strings swapped atomically, so a reader on the main thread never sees half a line.
class ConsoleToGUI {
public:
    struct Rect {
        int x, y, width, height;
        bool operator==(Rect const&) const = default;
    };

    ConsoleToGUI();
    ~ConsoleToGUI();
    ConsoleToGUI(ConsoleToGUI const&) = delete;
    ConsoleToGUI& operator=(ConsoleToGUI const&) = delete;

    static ConsoleToGUI* Instance();

    // Creation: the first console becomes Instance and is shown only in the Dev and Qa
    // environments; a second one logs "More than one ConsoleToGUI!" and asks to be destroyed.
    void Awake();
    bool ShouldShow() const { return _show; }
    bool ShouldDestroy() const { return _destroy; }
    // While enabled it receives every log line.
    void OnEnable();
    void OnDisable();

    void Log(std::string const& logString, std::string const& stackTrace, LoggerUtils::LogType type);

    // The text shown, newest line first; the editable text area writes its text back.
    static std::string MyLog();
    static void SetMyLog(std::string text);
    std::string Output() const;
    std::string Stack() const;

    // Where the text area goes on a screen of that size.
    static Rect TextArea(int screenWidth, int screenHeight);

private:
    // Shared with the log listener, which another thread may still be calling while this console
    // is being destroyed.
    struct Texts {
        std::atomic<std::shared_ptr<std::string const>> output { std::make_shared<std::string const>() };
        std::atomic<std::shared_ptr<std::string const>> stack { std::make_shared<std::string const>() };
    };
    static void Receive(Texts& texts, std::string const& logString, std::string const& stackTrace);

    std::shared_ptr<Texts> _texts = std::make_shared<Texts>();
    std::optional<LoggerUtils::LogConsole::Subscription> _subscription;
    bool _show = false;
    bool _destroy = false;
};

} // namespace DebugStuff
