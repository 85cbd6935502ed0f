// MainThreadTimer: waits with SteadyDelay, then queues the callback behind a generation check.
#include "platform/net/signalr/client/MainThreadTimer.h"

namespace Platform::Net::Detail {

MainThreadTimer::Routine MainThreadTimer::Wait(double seconds, Async::MainThreadDispatcher& dispatcher, std::function<void()> fire)
{
    co_await Async::SteadyDelay(seconds, dispatcher);
    dispatcher.Post(std::move(fire));
}

void MainThreadTimer::Start(double seconds, std::function<void()> onFire)
{
    Cancel();
    _running = true;
    _onFire = std::move(onFire);
    auto const generation = *_generation;
    // The queued call finds out on its own whether this timer was cancelled or destroyed meanwhile.
    auto fire = [weak = std::weak_ptr<std::uint64_t>(_generation), generation, this] {
        auto alive = weak.lock();
        if (alive && *alive == generation)
            Fire(generation);
    };
    if (seconds <= 0)
        _dispatcher.Post(std::move(fire));
    else
        _routine = Wait(seconds, _dispatcher, std::move(fire)).handle;
}

void MainThreadTimer::Cancel()
{
    ++*_generation;
    _running = false;
    if (_routine)
        std::exchange(_routine, {}).destroy();
}

void MainThreadTimer::Fire(std::uint64_t)
{
    _running = false;
    if (_routine)
        std::exchange(_routine, {}).destroy();
    auto onFire = std::move(_onFire);
    onFire();
}

} // namespace Platform::Net::Detail
