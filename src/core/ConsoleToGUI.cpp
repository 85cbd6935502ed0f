// The console's text model: newest line first, cut back to 4000 characters past 5000.
#include "core/ConsoleToGUI.h"

#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "platform/engine/Engine.h"

#include <atomic>

namespace DebugStuff {

namespace {

// Keeps a bounded text of log messages, plus each console's latest message and stack. Awake claims
// the single instance, OnEnable subscribes to the log, and Receive publishes immutable strings
// through atomics, so readers always get a whole string. The joined text is static and outlasts
// the console that filled it.
constexpr std::size_t limit = 5000;
// Cutting well below the limit leaves room for about 1000 more characters before the next cut.
constexpr std::size_t keep = 4000;

std::atomic<ConsoleToGUI*> instance { nullptr };

std::atomic<std::shared_ptr<std::string const>>& MyLogSlot()
{
    // Built on first use, so a message logged during static initialisation finds it ready.
    static std::atomic<std::shared_ptr<std::string const>> slot { std::make_shared<std::string const>() };
    return slot;
}

// Counts characters, not bytes, so Cyrillic lines are cut at a character boundary.
bool IsContinuation(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx. For the bytes D0 9F, D0 masks to C0 and
    // counts, while 9F masks to 80 and does not.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string const& text)
{
    std::size_t count = 0;
    for (char const c : text)
        count += IsContinuation(c) ? 0 : 1;
    return count;
}

// The byte length of the first `characters` characters.
std::size_t PrefixBytes(std::string const& text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            // Stops at the lead byte of the next character: for two 2-byte characters and a
            // request for one, it returns 2.
            if (seen == characters)
                return i;
            ++seen;
        }
    }
    return text.size();
}

} // namespace

ConsoleToGUI::~ConsoleToGUI()
{
    OnDestroy();
}

void ConsoleToGUI::OnDestroy()
{
    OnDisable();
    ConsoleToGUI* self = this;
    // Clears the slot only if this console holds it, so a duplicate turned away in Awake cannot
    // unseat the first.
    instance.compare_exchange_strong(self, nullptr);
}

ConsoleToGUI* ConsoleToGUI::Instance()
{
    return instance.load();
}

void ConsoleToGUI::Awake()
{
    ConsoleToGUI* none = nullptr;
    if (instance.compare_exchange_strong(none, this)) {
        // Read as it is now, without building the configuration first.
        GetGameObject().SetActive(Data::EnvironmentConst::Environment() < Data::EnvironmentConst::EnvironmentType::Prod);
        return;
    }
    LoggerUtils::CustomLogger::LogError("More than one ConsoleToGUI!");
    GetEngine().Destroy(GetGameObject());
}

void ConsoleToGUI::OnEnable()
{
    if (_subscription)
        return;
    // The callback captures _texts instead of this, so delivering a message does not touch the
    // console object.
    _subscription = LoggerUtils::LogConsole::Subscribe([texts = _texts](std::string const& message, std::string const& stackTrace,
                                                           LoggerUtils::LogType) { Receive(*texts, message, stackTrace); });
}

void ConsoleToGUI::OnDisable()
{
    if (_subscription)
        LoggerUtils::LogConsole::Unsubscribe(*std::exchange(_subscription, std::nullopt));
}

void ConsoleToGUI::Log(std::string const& logString, std::string const& stackTrace, LoggerUtils::LogType)
{
    Receive(*_texts, logString, stackTrace);
}

void ConsoleToGUI::Receive(Texts& texts, std::string const& logString, std::string const& stackTrace)
{
    texts.output.store(std::make_shared<std::string const>(logString));
    texts.stack.store(std::make_shared<std::string const>(stackTrace));
    auto& slot = MyLogSlot();
    auto current = slot.load();
    for (;;) {
        // With 4990 characters stored, a 20-character message makes 5011 with the line break; that
        // exceeds 5000, so the first 4000 stay and the oldest text drops off the end.
        auto next = logString + "\n" + *current;
        if (CharacterCount(next) > limit)
            next.resize(PrefixBytes(next, keep));
        // A failed exchange reloads current, and the loop joins the message to the newer text, so
        // lines logged at the same time are both kept.
        if (slot.compare_exchange_weak(current, std::make_shared<std::string const>(std::move(next))))
            return;
    }
}

std::string ConsoleToGUI::MyLog()
{
    return *MyLogSlot().load();
}

void ConsoleToGUI::SetMyLog(std::string text)
{
    MyLogSlot().store(std::make_shared<std::string const>(std::move(text)));
}

std::string ConsoleToGUI::Output() const
{
    return *_texts->output.load();
}

std::string ConsoleToGUI::Stack() const
{
    return *_texts->stack.load();
}

ConsoleToGUI::Rect ConsoleToGUI::TextArea(int screenWidth, int screenHeight)
{
    // Integer division: a 1920 by 1080 screen gives 10, 10, 1910, 108.
    return { 10, 10, screenWidth - 10, screenHeight / 10 };
}

} // namespace DebugStuff
