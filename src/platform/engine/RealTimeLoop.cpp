// RealTimeLoop: frame pacing on the steady clock.
#include "platform/engine/RealTimeLoop.h"

#include "platform/engine/Application.h"

#include <algorithm>
#include <chrono>

namespace Platform::Engine {

std::uint64_t RealTimeLoop::Run(std::function<bool()> const& stop)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;
    std::uint64_t frames = 0;
    while (!_engine.IsQuitRequested() && !(stop && stop())) {
        auto const now = Clock::now();
        double const dt = std::min(std::chrono::duration<double>(now - last).count(), MaxFrameTime);
        last = now;
        _engine.Frame(frames == 0 ? 0.0 : dt);
        ++frames;

        auto const period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
        nextFrame += period;
        if (nextFrame < Clock::now())
            nextFrame = Clock::now(); // running late: do not try to catch up with a burst of frames
        while (Clock::now() < nextFrame && !_engine.IsQuitRequested() && !(stop && stop())) {
            auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - Clock::now());
            if (left.count() <= 0)
                break;
            // Work posted by another thread starts the next frame early, so completions wait no longer than needed.
            _engine.Dispatcher().WaitForWork(left);
            if (_engine.Dispatcher().HasWork())
                break;
        }
    }
    return frames;
}

} // namespace Platform::Engine
