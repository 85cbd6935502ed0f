// The log console: copy-on-write listener list and the stderr line format.
#include "core/LogConsole.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace LoggerUtils {

namespace {

using Entries = std::vector<std::pair<LogConsole::Subscription, LogConsole::Listener>>;

// A function-local static, so logging works even while other files' statics are being constructed.
// It starts as an empty list rather than null because Write and Update dereference it unchecked.
std::atomic<std::shared_ptr<Entries const>>& Listeners()
{
    static std::atomic<std::shared_ptr<Entries const>> listeners { std::make_shared<Entries const>() };
    return listeners;
}

std::atomic<std::shared_ptr<LogConsole::Sink const>>& SinkSlot()
{
    static std::atomic<std::shared_ptr<LogConsole::Sink const>> sink;
    return sink;
}

std::atomic<LogConsole::Subscription> nextSubscription { 1 };

// Copies the list, changes the copy and swaps it in. If another thread got there first, the
// exchange reloads current and the loop starts from a fresh copy, so change may run several times
// and must touch nothing but the list it is given.
template<typename Change> void Update(Change change)
{
    auto& slot = Listeners();
    auto current = slot.load();
    for (;;) {
        auto next = std::make_shared<Entries>(*current);
        change(*next);
        if (slot.compare_exchange_weak(current, std::shared_ptr<Entries const>(std::move(next))))
            return;
    }
}

char const* Prefix(LogType type)
{
    switch (type) {
    case LogType::Warning:
        return "warning: ";
    case LogType::Error:
        return "error: ";
    case LogType::Log:
        break;
    }
    return "";
}

} // namespace

void LogConsole::Write(LogType type, std::string const& message, std::string const& stackTrace)
{
    std::string line = Prefix(type) + message;
    if (auto const sink = SinkSlot().load()) {
        (*sink)(line);
    } else {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // The snapshot keeps this list alive through the loop, so a listener may subscribe or
    // unsubscribe from inside its call. One removed meanwhile can still receive this line.
    auto const listeners = Listeners().load();
    for (auto const& [id, listener] : *listeners)
        listener(message, stackTrace, type);
}

LogConsole::Subscription LogConsole::Subscribe(Listener listener)
{
    auto const id = nextSubscription.fetch_add(1);
    // The listener is copied, not moved, because a retry in Update needs it again.
    Update([&](Entries& entries) { entries.emplace_back(id, listener); });
    return id;
}

void LogConsole::Unsubscribe(Subscription subscription)
{
    Update([&](Entries& entries) { std::erase_if(entries, [&](auto const& entry) { return entry.first == subscription; }); });
}

void LogConsole::SetSink(Sink sink)
{
    // An empty function stores null, which sends lines back to stderr.
    SinkSlot().store(sink ? std::make_shared<Sink const>(std::move(sink)) : nullptr);
}

} // namespace LoggerUtils
