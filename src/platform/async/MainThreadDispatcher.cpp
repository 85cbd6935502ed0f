// The main-thread work queue and clock.
#include "platform/async/MainThreadDispatcher.h"

namespace Platform::Async {

// Brings work and timed waits to the main thread. Post queues under the mutex and wakes
// WaitForWork; Drain resumes due steady timers, then runs the queue. AdvanceClock does the same
// for frame-clock timers. The timers and clocks have no lock and belong to the main thread.
MainThreadDispatcher& MainThreadDispatcher::Instance()
{
    static MainThreadDispatcher instance;
    return instance;
}

void MainThreadDispatcher::Post(Work work)
{
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    // Notified after the lock is released, so a woken waiter need not block on it.
    _posted.notify_all();
}

std::size_t MainThreadDispatcher::Drain()
{
    ++_drains;
    if (!_steadyTimers.empty()) {
        // Read once per drain; a timer set by a resumed coroutine runs now only if it is due by
        // this reading.
        double const now = SteadyNow();
        // As with the frame clock's timers: a resumed one may schedule another.
        while (!_steadyTimers.empty() && _steadyTimers.begin()->first.first <= now) {
            auto handle = _steadyTimers.begin()->second;
            // Erased before resuming, since the coroutine may change the map.
            _steadyTimers.erase(_steadyTimers.begin());
            handle.resume();
        }
    }
    std::vector<Work> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapped out so that the work runs without the lock and may itself call Post.
        batch.swap(_queue);
    }
    for (auto& work : batch)
        work();
    return batch.size();
}

bool MainThreadDispatcher::WaitForWork(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    // The predicate covers spurious wake-ups and work queued before the wait began.
    return _posted.wait_for(lock, timeout, [this] { return !_queue.empty(); });
}

bool MainThreadDispatcher::HasWork() const
{
    std::lock_guard lock(_mutex);
    return !_queue.empty();
}

void MainThreadDispatcher::AdvanceClock(double seconds)
{
    // Moved on in full first: going from 1.0 to 1.5 resumes a timer due at 1.2, and a further 0.2
    // delay from there ends at 1.7.
    _now += seconds;
    // Resuming a timer may schedule another; take the due ones one at a time.
    while (!_timers.empty() && _timers.begin()->first.first <= _now) {
        auto handle = _timers.begin()->second;
        _timers.erase(_timers.begin());
        handle.resume();
    }
}

double MainThreadDispatcher::SteadyNow() const
{
    if (_steadyClock)
        return _steadyClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

MainThreadDispatcher::TimerId MainThreadDispatcher::ScheduleAtSteady(double time, std::coroutine_handle<> handle)
{
    // The counter keeps ids unique and resumes equal deadlines in the order they were scheduled.
    TimerId id { time, _nextTimer++ };
    _steadyTimers.emplace(id, handle);
    return id;
}

MainThreadDispatcher::TimerId MainThreadDispatcher::ScheduleAt(double time, std::coroutine_handle<> handle)
{
    TimerId id { time, _nextTimer++ };
    _timers.emplace(id, handle);
    return id;
}

} // namespace Platform::Async
