// HubSignal: a one-shot result set on the main thread and awaited by one coroutine.
#pragma once

#include "platform/async/MainThreadDispatcher.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Platform::Net::Detail {

// The waiter is resumed through the dispatcher, never inside Set or Fail, so whoever completes
// the signal finishes its own work before the awaiting code runs. A waiter destroyed while
// suspended withdraws itself. Main thread only.
template<typename T> class HubSignal : public std::enable_shared_from_this<HubSignal<T>> {
public:
    static std::shared_ptr<HubSignal> Create(Async::MainThreadDispatcher& dispatcher)
    {
        return std::shared_ptr<HubSignal>(new HubSignal(dispatcher));
    }

    bool IsDone() const { return _done; }

    void Set(T value)
    {
        if (_done)
            return;
        _value.emplace(std::move(value));
        Finish();
    }

    void Fail(std::exception_ptr error)
    {
        if (_done)
            return;
        _error = std::move(error);
        Finish();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<HubSignal> signal)
            : _signal(std::move(signal))
        {
        }
        Awaiter(Awaiter const&) = delete;
        Awaiter& operator=(Awaiter const&) = delete;
        ~Awaiter() { _signal->_waiter = {}; }
        bool await_ready() const noexcept { return _signal->_done; }
        void await_suspend(std::coroutine_handle<> handle) { _signal->_waiter = handle; }
        T await_resume()
        {
            _signal->_waiter = {};
            if (_signal->_error)
                std::rethrow_exception(_signal->_error);
            return std::move(*_signal->_value);
        }

    private:
        std::shared_ptr<HubSignal> _signal;
    };

private:
    explicit HubSignal(Async::MainThreadDispatcher& dispatcher)
        : _dispatcher(dispatcher)
    {
    }

    void Finish()
    {
        _done = true;
        if (!_waiter)
            return;
        _dispatcher.Post([self = this->shared_from_this()] {
            if (auto waiter = std::exchange(self->_waiter, {}))
                waiter.resume();
        });
    }

    Async::MainThreadDispatcher& _dispatcher;
    std::optional<T> _value;
    std::exception_ptr _error;
    bool _done = false;
    std::coroutine_handle<> _waiter;
};

} // namespace Platform::Net::Detail
