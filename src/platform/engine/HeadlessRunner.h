// HeadlessRunner: drives an engine frame by frame on a virtual clock (tests, --headless runs).
#pragma once

#include "platform/engine/Engine.h"

#include <cstdint>
#include <functional>

namespace Platform::Engine {

// Every frame lasts exactly `frameTime` seconds of engine time, however long it takes to run,
// so timed behaviour is reproducible to the frame.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double frameTime = 1.0 / 60.0)
        : _engine(engine)
        , _frameTime(frameTime)
    {
    }

    double FrameTime() const { return _frameTime; }

    void RunFrames(std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count; ++i)
            _engine.Frame(_frameTime);
    }

    // Runs frames until the predicate holds (checked before each frame) or maxFrames have run;
    // true when it held.
    bool RunUntil(std::function<bool()> const& predicate, std::uint64_t maxFrames)
    {
        for (std::uint64_t i = 0; i < maxFrames; ++i) {
            if (predicate())
                return true;
            _engine.Frame(_frameTime);
        }
        return predicate();
    }

    // Runs whole frames until at least `seconds` of engine time have passed.
    void RunFor(double seconds)
    {
        double const until = _engine.Time() + seconds - 1e-9;
        while (_engine.Time() < until)
            _engine.Frame(_frameTime);
    }

private:
    Engine& _engine;
    double _frameTime;
};

} // namespace Platform::Engine
