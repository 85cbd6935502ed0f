// Task: laziness, results, exception flow, symmetric transfer and frame ownership.
#include "platform/async/RunSync.h"
#include "platform/async/Task.h"
#include "platform/async/WhenAll.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform::Async;

namespace {

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(Counted const&) { ++alive; }
    ~Counted() { --alive; }
};

Task<int> Value(int v, bool& started)
{
    started = true;
    co_return v;
}

Task<int> Throws()
{
    throw std::runtime_error("boom");
    co_return 0;
}

Task<std::string> Chain(int depth)
{
    if (depth == 0)
        co_return "bottom";
    co_return co_await Chain(depth - 1);
}

Task<void> HoldsAndWaits(Counted, MainThreadDispatcher& dispatcher)
{
    Counted local;
    co_await SwitchToMainThread { dispatcher };
}

} // namespace

TEST(Task, DoesNotStartUntilAwaited)
{
    bool started = false;
    auto task = Value(7, started);
    EXPECT_FALSE(started);
    EXPECT_EQ(RunSync(std::move(task)), 7);
    EXPECT_TRUE(started);
}

TEST(Task, ExceptionIsRethrownAtTheAwaitingSite)
{
    auto outer = []() -> Task<std::string> {
        try {
            co_await Throws();
        } catch (std::runtime_error const& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return "not reached";
    };
    EXPECT_EQ(RunSync(outer()), "caught boom");
    EXPECT_THROW(RunSync(Throws()), std::runtime_error);
}

TEST(Task, LongAwaitChainsDeliverTheResult)
{
    // Sanitized builds do not turn symmetric transfer into tail calls, so stay well inside the stack.
    EXPECT_EQ(RunSync(Chain(2000)), "bottom");
}

// Owns its frame so a test can destroy it while the awaited task is suspended half-way.
struct OwnedDriver {
    struct promise_type {
        OwnedDriver get_return_object() { return { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { }
    };
    std::coroutine_handle<promise_type> handle;
};

OwnedDriver Drive(Task<void> task)
{
    co_await std::move(task);
}

TEST(Task, DestroyingUnstartedOrSuspendedTaskFreesItsFrame)
{
    MainThreadDispatcher dispatcher;
    {
        auto unstarted = HoldsAndWaits(Counted {}, dispatcher);
        EXPECT_EQ(Counted::alive, 1); // the parameter copy lives in the frame
    }
    EXPECT_EQ(Counted::alive, 0);

    auto driver = Drive(HoldsAndWaits(Counted {}, dispatcher));
    EXPECT_EQ(Counted::alive, 2); // suspended at the main-thread switch, parameter and local alive
    driver.handle.destroy();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Task, ResumesOnTheMainThreadAfterWorkFinishedElsewhere)
{
    MainThreadDispatcher dispatcher;
    auto const mainThread = std::this_thread::get_id();
    auto task = [](MainThreadDispatcher& d) -> Task<std::thread::id> {
        std::thread worker;
        struct OffThread {
            MainThreadDispatcher& d;
            std::thread& worker;
            bool await_ready() { return false; }
            void await_suspend(std::coroutine_handle<> h)
            {
                // The worker finishes its job and hands the continuation to the main thread.
                worker = std::thread([this, h] { d.Post(h); });
            }
            void await_resume() { }
        };
        co_await OffThread { d, worker };
        worker.join();
        co_return std::this_thread::get_id();
    };
    EXPECT_EQ(RunSync(task(dispatcher), std::chrono::seconds(10), dispatcher), mainThread);
}

TEST(Task, MoveLeavesTheSourceEmpty)
{
    bool started = false;
    auto a = Value(1, started);
    auto b = std::move(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(b.IsValid());
    EXPECT_EQ(RunSync(std::move(b)), 1);
}

// A default-constructed or moved-from task raises a named error where it is awaited, whoever
// awaits it: another task (which may catch it), RunSync itself, or WhenAll.
TEST(Task, AwaitingAnEmptyTaskRaisesEmptyTaskException)
{
    struct Case {
        char const* name;
        std::function<Task<int>()> make;
    };
    bool started = false;
    std::vector<Case> const cases {
        { "default-constructed", [] { return Task<int> {}; } },
        { "moved from",
            [&] {
                auto task = Value(1, started);
                auto taken = std::move(task);
                return task;
            } },
    };
    auto awaitIt = [](Task<int> task) -> Task<std::string> {
        try {
            co_await std::move(task);
        } catch (EmptyTaskException const&) {
            co_return "caught";
        }
        co_return "not reached";
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunSync(awaitIt(c.make())), "caught");
        EXPECT_THROW(RunSync(c.make()), EmptyTaskException);
        std::vector<Task<int>> tasks;
        tasks.push_back(Value(2, started));
        tasks.push_back(c.make());
        EXPECT_THROW(RunSync(WhenAll(std::move(tasks))), EmptyTaskException);
    }
}
