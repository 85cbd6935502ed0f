// RealTimeLoop: runs frames with wall-clock times until asked to stop.
#include "platform/engine/Application.h"
#include "platform/engine/RealTimeLoop.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;

namespace {

// Asks the engine to quit after a number of updates and keeps the frame times it saw.
class Quitter : public Cloneable<Quitter> {
public:
    int framesLeft = 3;
    std::vector<double> times;

protected:
    void Update(double dt) override
    {
        times.push_back(dt);
        if (--framesLeft == 0)
            GetEngine().Quit();
    }
};

// A fast target keeps the test short without touching the loop's pacing code.
struct FastFrames {
    int previous = Application::TargetFrameRate();
    FastFrames() { Application::SetTargetFrameRate(1000); }
    ~FastFrames() { Application::SetTargetFrameRate(previous); }
};

} // namespace

TEST(RealTimeLoop, RunsUntilTheEngineIsAskedToQuitWithMeasuredFrameTimes)
{
    FastFrames fast;
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine(dispatcher);
    auto& quitter = engine.CreateObject("q").AddComponent<Quitter>();
    auto const frames = RealTimeLoop(engine).Run();
    EXPECT_EQ(frames, 3u);
    ASSERT_EQ(quitter.times.size(), 3u);
    EXPECT_EQ(quitter.times[0], 0.0) << "the first frame has no previous one to measure from";
    for (std::size_t i = 1; i < quitter.times.size(); ++i) {
        EXPECT_GT(quitter.times[i], 0.0);
        EXPECT_LE(quitter.times[i], RealTimeLoop::MaxFrameTime);
    }
}

TEST(RealTimeLoop, StopsWhenThePredicateSaysSo)
{
    FastFrames fast;
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine(dispatcher);
    auto const frames = RealTimeLoop(engine).Run([&] { return engine.FrameCount() >= 2; });
    EXPECT_EQ(frames, 2u);
}
