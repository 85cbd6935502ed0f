// Spawn: start a task that nobody awaits; its failure goes to the unhandled-failure sink.
#pragma once

#include "platform/async/Task.h"

#include <exception>
#include <functional>
#include <string>

namespace Platform::Async {

// The sink receives failures of spawned tasks. By default it writes to stderr; the logger installs
// itself at start-up so that such failures reach the game's log.
using FailureSink = std::function<void(std::string const& what)>;
void SetFailureSink(FailureSink sink);
void ReportFailure(std::exception_ptr failure);

namespace Detail {
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { ReportFailure(std::current_exception()); }
    };
};
} // namespace Detail

// Runs the task now, up to its first suspension; the frame frees itself when the task ends.
template<typename T>
void Spawn(Task<T> task)
{
    [](Task<T> owned) -> Detail::Detached {
        try {
            (void)co_await std::move(owned);
        } catch (...) {
            ReportFailure(std::current_exception());
        }
    }(std::move(task));
}

} // namespace Platform::Async
