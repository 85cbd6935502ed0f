// TaskScope: the tasks an object started without awaiting them; they end with their owner.
#pragma once

#include "platform/async/EmptyTaskException.h"
#include "platform/async/Spawn.h"
#include "platform/async/Task.h"

#include <coroutine>
#include <cstddef>
#include <list>
#include <memory>
#include <utility>

namespace Platform::Async {

class TaskScope;

namespace Detail {

// The frame a scope keeps for one spawned task: it frees itself when the task ends and takes
// itself off its scope's list; a scope that goes first destroys it where it waits.
class ScopedRun {
public:
    struct promise_type {
        TaskScope* scope = nullptr;
        std::list<std::coroutine_handle<>>::iterator entry;

        ScopedRun get_return_object() noexcept { return ScopedRun(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { ReportFailure(std::current_exception()); }
        ~promise_type();
    };

    std::coroutine_handle<promise_type> handle;

private:
    explicit ScopedRun(std::coroutine_handle<promise_type> h)
        : handle(h)
    {
    }
};

} // namespace Detail

// Spawn(task) runs the task at once, up to its first suspension, and keeps its frame until the
// task ends; a failure goes to the failure sink (Spawn.h). Destroying the scope, or Cancel(),
// destroys every task still suspended: its frame is freed and it is never resumed, so no code
// after an await runs for an owner that is gone. Every awaiter in the tree withdraws itself when
// the frame holding it is destroyed, so a completion that arrives later finds nothing to resume.
//
// An owner (presenter, view, service) declares its scope as its last member, so that it goes
// first, while everything its tasks use still exists. Work that must outlive one caller belongs
// in the scope of a longer-lived owner (a shared token renewal lives in the session handler's).
// A copy starts empty: a cloned object starts none of its original's work. Main thread only; a
// scope must not be destroyed from inside one of its own tasks (the engine defers destruction to
// the end of the frame, so components and what they own are safe).
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(TaskScope const&)
        : TaskScope()
    {
    }
    TaskScope& operator=(TaskScope const&) { return *this; }
    ~TaskScope();

    template<typename T> void Spawn(Task<T> task)
    {
        if (!task.IsValid())
            throw EmptyTaskException();
        auto handle = Run(std::move(task)).handle;
        auto& promise = handle.promise();
        promise.scope = this;
        promise.entry = _tasks.insert(_tasks.end(), handle);
        handle.resume();
    }

    // Destroys every task still suspended; the scope takes new work afterwards, and handlers bound
    // before the call go quiet.
    void Cancel();
    // Tasks started here that have not ended yet.
    std::size_t Pending() const { return _tasks.size(); }

    // A callable that forwards to `fn` while this scope lives (and is not cancelled) and does
    // nothing afterwards: for handlers handed to an object that outlives the owner.
    template<typename F> auto Bind(F fn) const
    {
        return [alive = std::weak_ptr<char const>(_alive), fn = std::move(fn)](auto&&... arguments) mutable {
            if (!alive.expired())
                fn(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend struct Detail::ScopedRun::promise_type;

    template<typename T> static Detail::ScopedRun Run(Task<T> task)
    {
        try {
            (void)co_await std::move(task);
        } catch (...) {
            ReportFailure(std::current_exception());
        }
    }

    std::list<std::coroutine_handle<>> _tasks;
    std::shared_ptr<char const> _alive = std::make_shared<char const>(0);
};

} // namespace Platform::Async
