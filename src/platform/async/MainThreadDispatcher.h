// MainThreadDispatcher: the queue through which other threads hand work to the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Platform::Async {

// Post() may be called from any thread. Drain() runs on the main thread (the frame loop calls it at
// the start of every frame; tests call it directly). The dispatcher also carries the main thread's
// clock: the frame loop advances it with each frame's time, and Delay() resumes when it passes the
// deadline, so every timed wait follows the engine's (possibly virtual) clock. Network time-outs
// count real time instead: the steady clock, read on every drain, which tests may replace.
class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    static MainThreadDispatcher& Instance();

    void Post(Work work);

    // Runs what was queued before the call (work posted meanwhile waits for the next drain).
    // Returns how many items ran.
    std::size_t Drain();
    // Drains begun so far: the frame number, for work bounded per frame. Main thread only.
    std::uint64_t DrainCount() const { return _drains; }
    // Blocks until something is queued or the timeout passes; true when work is waiting.
    bool WaitForWork(std::chrono::milliseconds timeout);
    bool HasWork() const;

    // Main thread only.
    double Now() const { return _now; }
    void AdvanceClock(double seconds);
    using TimerId = std::pair<double, std::uint64_t>;
    TimerId ScheduleAt(double time, std::coroutine_handle<> handle);
    void CancelTimer(TimerId id) { _timers.erase(id); }
    std::size_t PendingTimers() const { return _timers.size(); }

    // The steady clock in seconds (std::chrono::steady_clock unless replaced; an empty function
    // restores it). Its timers are resumed at the start of a drain once it has passed them.
    double SteadyNow() const;
    void UseSteadyClock(std::function<double()> clock) { _steadyClock = std::move(clock); }
    TimerId ScheduleAtSteady(double time, std::coroutine_handle<> handle);
    void CancelSteadyTimer(TimerId id) { _steadyTimers.erase(id); }
    std::size_t PendingSteadyTimers() const { return _steadyTimers.size(); }

private:
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::vector<Work> _queue;

    double _now = 0;
    std::uint64_t _drains = 0;
    std::uint64_t _nextTimer = 0;
    std::map<TimerId, std::coroutine_handle<>> _timers;
    std::function<double()> _steadyClock;
    std::map<TimerId, std::coroutine_handle<>> _steadyTimers;
};

// co_await SwitchToMainThread(): resumes the awaiting coroutine on the main thread's next drain.
// A coroutine destroyed while it waits is not resumed: the queued call finds the awaiter gone.
class SwitchToMainThread {
public:
    explicit SwitchToMainThread(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance())
        : _dispatcher(dispatcher)
    {
    }
    SwitchToMainThread(SwitchToMainThread const&) = delete;
    SwitchToMainThread& operator=(SwitchToMainThread const&) = delete;
    // Runs on the main thread, after the resumption or when the frame is destroyed mid-wait.
    ~SwitchToMainThread()
    {
        if (_waiting)
            *_waiting = false;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        _waiting = std::make_shared<bool>(true);
        _dispatcher.Post([waiting = _waiting, handle] {
            if (*waiting)
                handle.resume();
        });
    }
    void await_resume() const noexcept { }

private:
    MainThreadDispatcher& _dispatcher;
    std::shared_ptr<bool> _waiting;
};

// co_await Delay(seconds): resumes once the main thread's clock has moved on by that much.
// A coroutine destroyed while it waits takes its timer with it (the awaiter cancels it).
class Delay {
public:
    explicit Delay(double seconds, MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance())
        : _seconds(seconds)
        , _dispatcher(dispatcher)
    {
    }
    Delay(Delay const&) = delete;
    Delay& operator=(Delay const&) = delete;
    ~Delay()
    {
        if (_id)
            _dispatcher.CancelTimer(*_id);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { _id = _dispatcher.ScheduleAt(_dispatcher.Now() + _seconds, handle); }
    void await_resume() noexcept { _id.reset(); }

private:
    double _seconds;
    MainThreadDispatcher& _dispatcher;
    std::optional<MainThreadDispatcher::TimerId> _id;
};

// co_await SteadyDelay(seconds): resumes once the steady clock has moved on by that much, however
// the frame clock runs (network time-outs). Destroyed while waiting, it cancels its timer.
class SteadyDelay {
public:
    explicit SteadyDelay(double seconds, MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance())
        : _seconds(seconds)
        , _dispatcher(dispatcher)
    {
    }
    SteadyDelay(SteadyDelay const&) = delete;
    SteadyDelay& operator=(SteadyDelay const&) = delete;
    ~SteadyDelay()
    {
        if (_id)
            _dispatcher.CancelSteadyTimer(*_id);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { _id = _dispatcher.ScheduleAtSteady(_dispatcher.SteadyNow() + _seconds, handle); }
    void await_resume() noexcept { _id.reset(); }

private:
    double _seconds;
    MainThreadDispatcher& _dispatcher;
    std::optional<MainThreadDispatcher::TimerId> _id;
};

} // namespace Platform::Async
