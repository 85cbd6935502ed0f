// WhenAll: await several tasks at once; all of them finish before the first failure is raised.
#pragma once

#include "platform/async/Task.h"

#include <array>
#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Async {

namespace Detail {

// One count per task plus one for the awaiting side, so a task that finishes before the awaiter
// suspends cannot resume it too early.
class WhenAllLatch {
public:
    explicit WhenAllLatch(std::size_t tasks)
        : _remaining(tasks + 1)
    {
    }

    // The continuation to run once the last task arrived, or a no-op.
    std::coroutine_handle<> Arrive() noexcept
    {
        if (_remaining.fetch_sub(1, std::memory_order_acq_rel) == 1 && _continuation)
            return std::exchange(_continuation, {});
        return std::noop_coroutine();
    }

    struct Awaiter {
        WhenAllLatch& latch;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> continuation) noexcept
        {
            latch._continuation = continuation;
            if (latch._remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                latch._continuation = {};
                return false;
            }
            return true;
        }
        void await_resume() const noexcept { }
    };
    Awaiter Wait() { return Awaiter { *this }; }

private:
    std::atomic<std::size_t> _remaining;
    std::coroutine_handle<> _continuation;
};

// One task of a WhenAll, owned by the WhenAll's frame: destroying that frame destroys every child
// still waiting, and with it the task it awaits. A child arrives at the latch once suspended at
// its end, so the WhenAll may free it as soon as it is resumed.
class WhenAllChild {
public:
    struct promise_type {
        WhenAllLatch* latch = nullptr;

        WhenAllChild get_return_object() noexcept { return WhenAllChild(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                return self.promise().latch->Arrive();
            }
            void await_resume() const noexcept { }
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { std::terminate(); } // RunInto catches everything
    };

    WhenAllChild(WhenAllChild&& other) noexcept
        : _handle(std::exchange(other._handle, {}))
    {
    }
    WhenAllChild& operator=(WhenAllChild&&) = delete;
    WhenAllChild(WhenAllChild const&) = delete;
    ~WhenAllChild()
    {
        if (_handle)
            _handle.destroy();
    }

    void Start(WhenAllLatch& latch)
    {
        _handle.promise().latch = &latch;
        _handle.resume();
    }

private:
    explicit WhenAllChild(std::coroutine_handle<promise_type> handle) noexcept
        : _handle(handle)
    {
    }
    std::coroutine_handle<promise_type> _handle;
};

template<typename T> using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template<typename T> struct Outcome {
    std::optional<Slot<T>> value;
    std::exception_ptr failure;
};

// The outcome lives in the WhenAll's frame, which outlives the child.
template<typename T> WhenAllChild RunInto(Outcome<T>& outcome, Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome.value.emplace();
        } else {
            outcome.value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome.failure = std::current_exception();
    }
}

} // namespace Detail

// Results in the order of the tasks; the failure raised is that of the earliest task that failed.
// The tasks start in order, each up to its first suspension. A WhenAll destroyed while it waits
// destroys the tasks still running.
template<typename T> Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks)
{
    std::vector<Detail::Outcome<T>> outcomes(tasks.size());
    Detail::WhenAllLatch latch(tasks.size());
    {
        std::vector<Detail::WhenAllChild> children;
        children.reserve(tasks.size());
        for (std::size_t i = 0; i < tasks.size(); ++i)
            children.push_back(Detail::RunInto(outcomes[i], std::move(tasks[i])));
        for (auto& child : children)
            child.Start(latch);
        co_await latch.Wait();
    }
    for (auto& outcome : outcomes)
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(outcomes.size());
        for (auto& outcome : outcomes)
            results.push_back(std::move(*outcome.value));
        co_return results;
    }
}

// A fixed set of tasks of any result types; a void task contributes std::monostate.
template<typename... Ts> Task<std::tuple<Detail::Slot<Ts>...>> WhenAll(Task<Ts>... tasks)
{
    std::tuple<Detail::Outcome<Ts>...> outcomes;
    Detail::WhenAllLatch latch(sizeof...(Ts));
    {
        auto children = [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return std::array<Detail::WhenAllChild, sizeof...(Ts)> { Detail::RunInto(std::get<I>(outcomes), std::move(tasks))... };
        }
        (std::index_sequence_for<Ts...> {});
        for (auto& child : children)
            child.Start(latch);
        co_await latch.Wait();
    }
    std::apply([](auto&... outcome) { ((outcome.failure ? std::rethrow_exception(outcome.failure) : void()), ...); }, outcomes);
    co_return std::apply([](auto&... outcome) { return std::tuple<Detail::Slot<Ts>...>(std::move(*outcome.value)...); }, outcomes);
}

} // namespace Platform::Async
