// MainThreadTimer: a one-shot timer on the main-thread dispatcher's steady clock.
#pragma once

#include "platform/async/MainThreadDispatcher.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Net::Detail {

// The callback runs from the dispatcher's queue once the steady clock has passed the deadline, so it
// may freely restart or cancel this timer or destroy its owner. Starting again replaces the
// previous wait; destroying the timer cancels it. Main thread only.
class MainThreadTimer {
public:
    explicit MainThreadTimer(Async::MainThreadDispatcher& dispatcher)
        : _dispatcher(dispatcher)
    {
    }
    MainThreadTimer(MainThreadTimer const&) = delete;
    MainThreadTimer& operator=(MainThreadTimer const&) = delete;
    ~MainThreadTimer() { Cancel(); }

    // A wait of zero or less fires on the next drain, without waiting for the clock.
    void Start(double seconds, std::function<void()> onFire);
    void Cancel();
    bool IsRunning() const { return _running; }

private:
    struct Routine {
        struct promise_type {
            Routine get_return_object() { return Routine { std::coroutine_handle<promise_type>::from_promise(*this) }; }
            std::suspend_never initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_void() noexcept { }
            void unhandled_exception() noexcept { }
        };
        std::coroutine_handle<promise_type> handle;
    };

    static Routine Wait(double seconds, Async::MainThreadDispatcher& dispatcher, std::function<void()> fire);
    void Fire(std::uint64_t generation);

    Async::MainThreadDispatcher& _dispatcher;
    std::coroutine_handle<Routine::promise_type> _routine;
    std::shared_ptr<std::uint64_t> _generation = std::make_shared<std::uint64_t>(0);
    std::function<void()> _onFire;
    bool _running = false;
};

} // namespace Platform::Net::Detail
