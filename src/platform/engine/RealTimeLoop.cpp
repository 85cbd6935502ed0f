// RealTimeLoop: frame pacing on the steady clock.
#include "platform/engine/RealTimeLoop.h"

#include "platform/engine/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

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

        auto const period
            = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
        nextFrame += period;
        if (nextFrame < Clock::now())
            nextFrame = Clock::now(); // running late: do not try to catch up with a burst of frames
        // The frame limiter, the program's one wall-clock wait. Work posted meanwhile by other
        // threads waits in the dispatcher for the start of the next frame.
        std::this_thread::sleep_until(nextFrame);
    }
    return frames;
}

} // namespace Platform::Engine
