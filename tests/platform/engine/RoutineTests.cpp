// Routines on the virtual clock: waits in seconds and frames, tasks inside, stopping.
#include "platform/async/TaskScope.h"
#include "platform/async/Task.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;
using Platform::Async::Task;

namespace {

// Runs coroutines on one component of a headless engine and checks in which frame they resume.
// Each test starts a routine, steps the runner by 0.1 s frames, then compares the frame counts,
// counters or flags that the coroutine wrote through references to the test's locals. Engine waits
// and dispatcher delays follow the same stepped clock, so no test has to sleep.
class Host : public Cloneable<Host> { };

// Declaration order matters: the engine takes the dispatcher, the runner takes the engine, and the
// last two members refer to objects made through the engine. Destruction runs in reverse, so the
// dispatcher outlives the engine.
struct RoutineTest : ::testing::Test {
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine { dispatcher };
    // 0.1 s frames make the arithmetic visible.
    HeadlessRunner runner { engine, 0.1 };
    GameObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

Routine CountSeconds(std::vector<std::uint64_t>& frames, Engine& engine, double seconds, int times)
{
    for (int i = 0; i < times; ++i) {
        // A new wait begins where the last one ended. With 0.3 s and frames of 0.1 s the waits
        // started at frames 0, 3 and 6 end at 3, 6 and 9.
        co_await WaitForSeconds(seconds);
        frames.push_back(engine.FrameCount());
    }
}

Routine CountFrames(std::vector<std::uint64_t>& frames, Engine& engine)
{
    frames.push_back(engine.FrameCount());
    co_await NextFrame();
    frames.push_back(engine.FrameCount());
    co_await NextFrame();
    frames.push_back(engine.FrameCount());
}

} // namespace

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameThatReachesTheDeadline)
{
    std::vector<std::uint64_t> frames;
    host.StartRoutine(CountSeconds(frames, engine, 0.3, 3));
    runner.RunFrames(10);
    // 0.3 s at 0.1 s a frame, measured from where each wait began (with 0.1-step rounding).
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 3, 6, 9 }));
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame)
{
    std::vector<std::uint64_t> frames;
    // Moves the count to 2 first, so the two zero-length waits must resume in frames 3 and 4.
    runner.RunFrames(2);
    host.StartRoutine(CountSeconds(frames, engine, 0, 2));
    EXPECT_TRUE(frames.empty());
    runner.RunFrames(2);
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 3, 4 }));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndTheFirstStepRunsAtOnce)
{
    std::vector<std::uint64_t> frames;
    host.StartRoutine(CountFrames(frames, engine));
    // The 0 is there before a frame has run, because StartRoutine runs the body up to its first
    // wait.
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 0 }));
    runner.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 0, 1, 2 }));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesWhereverTheyWait)
{
    std::vector<std::uint64_t> frames;
    bool delayFinished = false;
    // What the coroutine needs comes in as parameters, which are kept in its frame; captures would
    // stay behind in the lambda object.
    auto viaDispatcher = [](Platform::Async::MainThreadDispatcher& d, bool& done) -> Task<> {
        co_await Platform::Async::Delay(0.5, d);
        done = true;
    };
    // Taking the task by value puts it in the routine's frame, so destroying the routine destroys
    // the task and its pending Delay too.
    auto routine = [](Task<> task) -> Routine { co_await std::move(task); };
    host.StartRoutine(CountSeconds(frames, engine, 0.2, 100));
    host.StartRoutine(routine(viaDispatcher(dispatcher, delayFinished)));
    EXPECT_EQ(dispatcher.PendingTimers(), 1u);
    runner.RunFrames(3);
    // After 0.3 s the 0.2 s wait has ended once, in frame 2. The next is due in frame 4, the very
    // frame that follows Destroy.
    EXPECT_EQ(frames.size(), 1u);

    engine.Destroy(object);
    runner.RunFrames(1);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    EXPECT_EQ(dispatcher.PendingTimers(), 0u) << "the awaited Delay must be cancelled with its routine";
    runner.RunFrames(10);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_FALSE(delayFinished);
}

TEST_F(RoutineTest, ARoutineAwaitingATaskResumesWhenTheTaskFinishes)
{
    bool resumed = false;
    auto wait = [](Platform::Async::MainThreadDispatcher& d) -> Task<int> {
        // 0.25 s falls between frames 2 and 3, so the task ends in frame 3 and NextFrame moves the
        // flag to frame 4.
        co_await Platform::Async::Delay(0.25, d);
        co_return 7;
    };
    auto routine = [](Task<int> task, bool& out) -> Routine {
        int const value = co_await std::move(task);
        co_await NextFrame();
        out = value == 7;
    };
    host.StartRoutine(routine(wait(dispatcher), resumed));
    runner.RunFrames(3);
    EXPECT_FALSE(resumed);
    runner.RunFrames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, StopRoutineFromInsideItselfEndsItAtItsNextWait)
{
    int steps = 0;
    // The id is a reference because the first step runs before StartRoutine has returned it. It is
    // read in the second step, one frame later, when the assignment has been made.
    auto selfStopping = [](Host& owner, RoutineId& id, int& count) -> Routine {
        for (;;) {
            ++count;
            if (count == 2)
                owner.StopRoutine(id);
            co_await NextFrame();
        }
    };
    RoutineId id = 0;
    id = host.StartRoutine(selfStopping(host, id, steps));
    runner.RunFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayFollowsTheEngineClock)
{
    bool done = false;
    auto wait = [](Platform::Async::MainThreadDispatcher& d, bool& out) -> Task<> {
        co_await Platform::Async::Delay(1.0, d);
        out = true;
    };
    Platform::Async::TaskScope tasks;
    tasks.Spawn(wait(dispatcher, done));
    // Nine frames reach about 0.9 s. Two more follow, not one, because ten additions of 0.1 in
    // double fall just short of 1.0.
    runner.RunFrames(9);
    EXPECT_FALSE(done);
    runner.RunFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AnAwaiterThatDeclinesToSuspendLetsTheRoutineGoOnAtOnce)
{
    struct Declines {
        bool await_ready() const noexcept { return false; }
        // Returning false from await_suspend resumes the coroutine at once. await_ready has to
        // return false as well, or this path would be skipped.
        bool await_suspend(std::coroutine_handle<>) const noexcept { return false; }
        int await_resume() const noexcept { return 5; }
    };
    int got = 0;
    auto routine = [](int& out) -> Routine {
        out = co_await Declines {};
        co_await NextFrame();
        out += 1;
    };
    host.StartRoutine(routine(got));
    EXPECT_EQ(got, 5);
    runner.RunFrames(1);
    EXPECT_EQ(got, 6);
}
