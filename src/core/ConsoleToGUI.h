// ConsoleToGUI: the on-screen log console of test builds (its text model; drawing is the UI's).
#pragma once

#include "core/LogConsole.h"
#include "platform/engine/Component.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace DebugStuff {

// One console at a time (Instance): the first one shows its object only in the Dev and Qa
// environments; a second one logs "More than one ConsoleToGUI!" and destroys its object. While
// enabled it receives every log line. Log() may be called from any thread: the texts are immutable
// strings swapped atomically, so a reader on the main thread never sees half a line.
class ConsoleToGUI final : public Platform::Engine::Cloneable<ConsoleToGUI> {
public:
    struct Rect {
        int x, y, width, height;
        bool operator==(Rect const&) const = default;
    };

    ConsoleToGUI() = default;
    // A copy starts with its own empty texts and no subscription.
    ConsoleToGUI(ConsoleToGUI const& other)
        : Cloneable(other)
    {
    }
    ~ConsoleToGUI() override;

    static ConsoleToGUI* Instance();

    void Log(std::string const& logString, std::string const& stackTrace, LoggerUtils::LogType type);

    // The text shown, newest line first; the editable text area writes its text back.
    static std::string MyLog();
    static void SetMyLog(std::string text);
    std::string Output() const;
    std::string Stack() const;

    // Where the text area goes on a screen of that size.
    static Rect TextArea(int screenWidth, int screenHeight);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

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
};

} // namespace DebugStuff
