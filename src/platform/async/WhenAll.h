// WhenAll: await several tasks at once; all of them finish before the first failure is raised.
#pragma once

#include "platform/async/Spawn.h"
#include "platform/async/Task.h"

#include <atomic>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform::Async {

namespace Detail {

// One count per task plus one for the awaiting side, so a task that finishes before the awaiter
// suspends cannot resume it too early.
class WhenAllLatch {
public:
    explicit WhenAllLatch(std::size_t tasks) : _remaining(tasks + 1) { }

    void Arrive()
    {
        if (_remaining.fetch_sub(1, std::memory_order_acq_rel) == 1 && _continuation)
            std::exchange(_continuation, {}).resume();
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

    // The awaiting task may be destroyed while tasks still run; they must then resume nothing.
    void Abandon() { _continuation = {}; }

private:
    std::atomic<std::size_t> _remaining;
    std::coroutine_handle<> _continuation;
};

template<typename T>
using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template<typename T>
struct Outcome {
    std::optional<Slot<T>> value;
    std::exception_ptr failure;
};

template<typename State, typename T>
Detached RunInto(std::shared_ptr<State> state, Outcome<T>& outcome, Task<T> task)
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
    state->latch.Arrive();
}

struct AbandonOnExit {
    WhenAllLatch& latch;
    ~AbandonOnExit() { latch.Abandon(); }
};

template<typename T>
struct VectorState {
    explicit VectorState(std::size_t count) : latch(count), outcomes(count) { }
    WhenAllLatch latch;
    std::vector<Outcome<T>> outcomes;
};

template<typename... Ts>
struct TupleState {
    WhenAllLatch latch { sizeof...(Ts) };
    std::tuple<Outcome<Ts>...> outcomes;
};

} // namespace Detail

// Results in the order of the tasks; the failure raised is that of the earliest task that failed.
template<typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks)
{
    auto state = std::make_shared<Detail::VectorState<T>>(tasks.size());
    {
        Detail::AbandonOnExit guard { state->latch };
        for (std::size_t i = 0; i < tasks.size(); ++i)
            Detail::RunInto(state, state->outcomes[i], std::move(tasks[i]));
        co_await state->latch.Wait();
    }
    for (auto& outcome : state->outcomes)
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(state->outcomes.size());
        for (auto& outcome : state->outcomes)
            results.push_back(std::move(*outcome.value));
        co_return results;
    }
}

// A fixed set of tasks of any result types; a void task contributes std::monostate.
template<typename... Ts>
Task<std::tuple<Detail::Slot<Ts>...>> WhenAll(Task<Ts>... tasks)
{
    auto state = std::make_shared<Detail::TupleState<Ts...>>();
    {
        Detail::AbandonOnExit guard { state->latch };
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (Detail::RunInto(state, std::get<I>(state->outcomes), std::move(tasks)), ...);
        }(std::index_sequence_for<Ts...> {});
        co_await state->latch.Wait();
    }
    std::apply([](auto&... outcome) {
        ((outcome.failure ? std::rethrow_exception(outcome.failure) : void()), ...);
    }, state->outcomes);
    co_return std::apply([](auto&... outcome) {
        return std::tuple<Detail::Slot<Ts>...>(std::move(*outcome.value)...);
    }, state->outcomes);
}

} // namespace Platform::Async
