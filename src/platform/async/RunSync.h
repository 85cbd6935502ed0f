// RunSync: drive a task to completion from the main thread by draining its dispatcher.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Platform::Async {

class RunSyncTimeout : public std::runtime_error {
public:
    RunSyncTimeout()
        : std::runtime_error("RunSync: the task did not finish in time")
    {
    }
};

// A started task and its outcome. The task runs in the object's own scope: destroying the object
// before the task ends destroys the task where it waits.
template<typename T> class CapturedTask {
public:
    explicit CapturedTask(Task<T> task)
    {
        _scope.Spawn([](Task<T> owned, State& out) -> Task<void> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(owned);
                    out.result.emplace(true);
                } else {
                    out.result.emplace(co_await std::move(owned));
                }
            } catch (...) {
                out.failure = std::current_exception();
            }
            out.done = true;
        }(std::move(task), _state));
    }
    CapturedTask(CapturedTask const&) = delete;
    CapturedTask& operator=(CapturedTask const&) = delete;

    bool IsDone() const { return _state.done; }
    // The result, or the task's failure rethrown; only once done.
    T Take()
    {
        if (_state.failure)
            std::rethrow_exception(_state.failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*_state.result);
    }

private:
    using Slot = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        std::optional<Slot> result;
        std::exception_ptr failure;
        bool done = false;
    };
    State _state;
    TaskScope _scope; // last: the task goes before the state it writes to
};

// For tests and command-line tools, never for game code: waits (without spinning) for work that
// other threads post, runs it, and returns the task's result or rethrows its failure. Timers do
// not advance here; a task waiting on Delay needs the frame loop.
template<typename T>
T RunSync(Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30),
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance())
{
    CapturedTask<T> captured(std::move(task));
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    while (!captured.IsDone()) {
        dispatcher.Drain();
        if (captured.IsDone())
            break;
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw RunSyncTimeout();
        dispatcher.WaitForWork(left);
    }
    return captured.Take();
}

} // namespace Platform::Async
