// WhenAll: every task finishes before the first failure is raised; results keep their order.
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Platform::Async;

namespace {

// Runs small tasks through WhenAll and counts in a shared `finished` how many reached their end.
// Tasks that switch to the main thread suspend first, so RunSync must be given the same dispatcher
// they post to, or their continuations would not be run. Tasks that never suspend need no
// dispatcher at all.
Task<int> AfterSwitch(int value, int& finished, MainThreadDispatcher& d)
{
    co_await SwitchToMainThread { d };
    ++finished;
    co_return value;
}

// The message is taken by value so that the frame keeps its own copy across the suspension.
Task<int> FailAfterSwitch(std::string message, int& finished, MainThreadDispatcher& d)
{
    co_await SwitchToMainThread { d };
    ++finished;
    throw std::runtime_error(message);
}

Task<void> Nothing(int& finished)
{
    ++finished;
    co_return;
}

} // namespace

TEST(WhenAll, VectorKeepsOrderAndWaitsForEveryTask)
{
    MainThreadDispatcher d;
    int finished = 0;
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 5; ++i)
        tasks.push_back(AfterSwitch(i * 10, finished, d));
    // The timeout bounds the wait should a task never complete.
    auto results = RunSync(WhenAll(std::move(tasks)), std::chrono::seconds(5), d);
    EXPECT_EQ(results, (std::vector<int> { 0, 10, 20, 30, 40 }));
    EXPECT_EQ(finished, 5);
}

TEST(WhenAll, RaisesTheEarliestFailureOnlyAfterAllFinished)
{
    MainThreadDispatcher d;
    int finished = 0;
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterSwitch(1, finished, d));
    tasks.push_back(FailAfterSwitch("second", finished, d));
    tasks.push_back(FailAfterSwitch("third", finished, d));
    tasks.push_back(AfterSwitch(4, finished, d));
    try {
        RunSync(WhenAll(std::move(tasks)), std::chrono::seconds(5), d);
        FAIL() << "expected a failure";
    } catch (std::runtime_error const& e) {
        // Tasks at index 1 and 2 both throw; the lower index decides which error is seen.
        EXPECT_STREQ(e.what(), "second");
    }
    // Counts both failing tasks and the one queued after them, so a failure does not cut the
    // others short.
    EXPECT_EQ(finished, 4);
}

TEST(WhenAll, FixedSetOfMixedTypes)
{
    MainThreadDispatcher d;
    int finished = 0;
    auto text = []() -> Task<std::string> { co_return "text"; };
    auto [number, word, none] = RunSync(WhenAll(AfterSwitch(3, finished, d), text(), Nothing(finished)), std::chrono::seconds(5), d);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(word, "text");
    // Only the switching task and the void one increment the counter; the text task does not touch
    // it. The void task still fills a slot in the result, hence the third binding.
    EXPECT_EQ(finished, 2);
    (void)none;
}

TEST(WhenAll, EmptyAndSynchronousSetsFinishAtOnce)
{
    // With no child to complete it, an empty set must finish by itself instead of waiting.
    EXPECT_TRUE(RunSync(WhenAll(std::vector<Task<int>> {})).empty());
    int finished = 0;
    std::vector<Task<void>> tasks;
    tasks.push_back(Nothing(finished));
    tasks.push_back(Nothing(finished));
    RunSync(WhenAll(std::move(tasks)));
    EXPECT_EQ(finished, 2);
}
