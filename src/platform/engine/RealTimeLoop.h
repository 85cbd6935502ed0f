// RealTimeLoop: runs an engine at the target frame rate on the wall clock until asked to stop.
#pragma once

#include "platform/engine/Engine.h"

#include <functional>

namespace Platform::Engine {

// Each frame gets the wall-clock time since the previous one (at most MaxFrameTime, so a stall
// does not fast-forward timers). Between frames the loop waits for the next frame to be due; work
// posted by other threads meanwhile runs at the start of that frame.
class RealTimeLoop {
public:
    static constexpr double MaxFrameTime = 0.25;

    explicit RealTimeLoop(Engine& engine)
        : _engine(engine)
    {
    }

    // Runs until Engine::Quit() was called or `stop` returns true (checked once a frame).
    // Returns the number of frames run.
    std::uint64_t Run(std::function<bool()> const& stop = {});

private:
    Engine& _engine;
};

} // namespace Platform::Engine
