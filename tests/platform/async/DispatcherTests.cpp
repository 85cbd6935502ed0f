// The main-thread dispatcher: posts from many threads, drain batches, and the frame clock.
#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Task.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Platform::Async;

// Drives a dispatcher by hand: threads or coroutines queue work, and nothing queued runs until the
// test calls Drain or moves the clock with AdvanceClock. Because the test thread does both,
// results can be read straight after each call without locks. The coroutine tests also follow the
// timer that a Delay registers, up to its firing or its removal with the frame.
TEST(MainThreadDispatcher, RunsEveryPostFromManyThreadsOnTheDrainingThread)
{
    MainThreadDispatcher d;
    int ran = 0; // touched only by the draining thread
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                d.Post([&] { ++ran; });
        });
    for (auto& t : threads)
        t.join();
    // All posters are joined first, so a single drain must find the full 8 × 1000 posts.
    d.Drain();
    EXPECT_EQ(ran, 8000);
}

TEST(MainThreadDispatcher, WorkPostedDuringADrainWaitsForTheNext)
{
    MainThreadDispatcher d;
    int ran = 0;
    d.Post([&] {
        ++ran;
        d.Post([&] { ++ran; });
    });
    // The result counts the callbacks run in this batch: the inner post is left out and stays
    // queued, so work that keeps reposting itself cannot trap a drain.
    EXPECT_EQ(d.Drain(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(d.HasWork());
    d.Drain();
    EXPECT_EQ(ran, 2);
}

namespace {
// A coroutine that starts at the call and frees its own frame at the end, so the caller may drop
// the returned object.
struct Eager {
    struct promise_type {
        Eager get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() { std::terminate(); }
    };
};

Eager WaitThenMark(MainThreadDispatcher& d, double seconds, std::vector<double>& marks)
{
    co_await Delay(seconds, d);
    marks.push_back(d.Now());
}
} // namespace

TEST(Delay, ResumesWhenTheClockPassesTheDeadlineInOrder)
{
    MainThreadDispatcher d;
    std::vector<double> marks;
    WaitThenMark(d, 0.5, marks);
    WaitThenMark(d, 0.1, marks);
    d.AdvanceClock(0.05);
    EXPECT_TRUE(marks.empty());
    // 0.05 + 0.05 just reaches the 0.1 deadline, and that is enough to resume. The 0.5 waiter,
    // though registered first, stays pending.
    d.AdvanceClock(0.05);
    ASSERT_EQ(marks.size(), 1u);
    d.AdvanceClock(1.0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_LT(marks[0], marks[1]);
    EXPECT_EQ(d.PendingTimers(), 0u);
}

TEST(Delay, DestroyedWaiterCancelsItsTimer)
{
    MainThreadDispatcher d;
    auto waiting = [](MainThreadDispatcher& disp) -> Task<void> { co_await Delay(1.0, disp); };
    struct Owned {
        struct promise_type {
            Owned get_return_object() { return { std::coroutine_handle<promise_type>::from_promise(*this) }; }
            std::suspend_never initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_void() noexcept { }
            void unhandled_exception() { }
        };
        std::coroutine_handle<promise_type> handle;
    };
    // The task is a by-value parameter, so it belongs to the driver's frame and is destroyed along
    // with it.
    auto drive = [](Task<void> t) -> Owned { co_await std::move(t); };
    auto owned = drive(waiting(d));
    EXPECT_EQ(d.PendingTimers(), 1u);
    owned.handle.destroy();
    EXPECT_EQ(d.PendingTimers(), 0u);
    d.AdvanceClock(2.0); // would resume a dead frame if the timer had stayed
}
