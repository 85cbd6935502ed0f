// Task<T>: a lazily started coroutine whose result (or exception) is delivered at co_await.
#pragma once

#include "platform/async/EmptyTaskException.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace Platform::Async {

// A Task does nothing until it is awaited (or handed to TaskScope::Spawn / RunSync). Awaiting it
// transfers control symmetrically into the task and back, so long chains never grow the stack.
// Destroying a Task that has not finished destroys its frame, and with it every local and nested
// task; the innermost awaiter then withdraws whatever would have resumed it. Awaiting an empty
// Task (default-constructed or moved from) raises EmptyTaskException.
template<typename T = void> class Task;

namespace Detail {

class PromiseBase {
public:
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template<typename Promise> std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept
        {
            return self.promise()._continuation;
        }
        void await_resume() noexcept { }
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _exception = std::current_exception(); }
    void SetContinuation(std::coroutine_handle<> continuation) noexcept { _continuation = continuation; }

protected:
    void RethrowIfFailed() const
    {
        if (_exception)
            std::rethrow_exception(_exception);
    }

private:
    std::coroutine_handle<> _continuation = std::noop_coroutine();
    std::exception_ptr _exception;
};

template<typename T> class Promise final : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;

    template<typename U> void return_value(U&& value) { _value.emplace(std::forward<U>(value)); }

    T TakeResult()
    {
        RethrowIfFailed();
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template<> class Promise<void> final : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { }
    void TakeResult() { RethrowIfFailed(); }
};

} // namespace Detail

template<typename T> class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    explicit Task(Handle handle) noexcept
        : _handle(handle)
    {
    }
    Task(Task&& other) noexcept
        : _handle(std::exchange(other._handle, {}))
    {
    }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(Task const&) = delete;
    Task& operator=(Task const&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsDone() const noexcept { return !_handle || _handle.done(); }

    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        _handle.promise().SetContinuation(awaiting);
        return _handle;
    }
    T await_resume()
    {
        if (!_handle)
            throw EmptyTaskException();
        return _handle.promise().TakeResult();
    }

private:
    void Reset() noexcept
    {
        if (_handle)
            std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

namespace Detail {
template<typename T> Task<T> Promise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace Detail

// A task that has already finished with a value; handy for interface implementations with no I/O.
template<typename T> Task<T> FromResult(T value)
{
    co_return value;
}

inline Task<void> CompletedTask()
{
    co_return;
}

} // namespace Platform::Async
