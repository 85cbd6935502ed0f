// TaskScope: spawned work ends with its owner; a completion that arrives later resumes nothing.
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/async/WorkerThread.h"
#include "platform/net/http/HttpClient.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Async;
using TestSupport::ScriptedHttpServer;

namespace {

// Held across a wait: a frame left behind (or freed twice) shows in the count.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(Counted const&) { ++alive; }
    ~Counted() { --alive; }
};

// A presenter in miniature: its work runs in its scope, declared last so that it goes first.
struct Owner {
    int answers = 0;
    TaskScope tasks;
};

struct InFlight {
    char const* name;
    // Starts the owner's work, which sets `resumed` after its wait.
    std::function<void(Owner&, bool& resumed)> start;
    // Waits until the completion is queued (or at least under way) while the owner still lives.
    std::function<void()> beforeTheOwnerGoes;
    // Delivers whatever would have resumed the work.
    std::function<void()> afterTheOwnerWent;
};

} // namespace

// Each kind of wait: the owner is destroyed while its work waits, then the completion arrives.
// The work is never resumed, its frame (and what it held) is freed, and nothing is left queued.
TEST(TaskScope, AnOwnerDestroyedWhileItsWorkWaitsIsNeverResumedAndLeaksNothing)
{
    auto& dispatcher = MainThreadDispatcher::Instance();
    ScriptedHttpServer answering([](auto const&) { return ScriptedHttpServer::Reply::Text("late"); });
    ScriptedHttpServer hanging([](auto const&) { return ScriptedHttpServer::Reply::Hang(); });
    Platform::Net::HttpClient client;
    WorkerThread worker(dispatcher);

    auto request = [&](std::string url) {
        return [&client, url](Owner& owner, bool& resumed) {
            owner.tasks.Spawn([](Platform::Net::HttpClient& http, std::string address, Owner& self, bool& out, Counted) -> Task<void> {
                Counted local;
                (void)co_await http.GetAsync(std::move(address));
                ++self.answers; // the owner is gone by now: reaching this line is the fault
                out = true;
            }(client, url, owner, resumed, Counted {}));
        };
    };
    auto drainAll = [&] {
        while (dispatcher.HasWork())
            dispatcher.Drain();
    };
    auto untilQueued = [&] { ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(10))); };

    std::vector<InFlight> const cases {
        { "an HTTP answer queued for the main thread", request(answering.BaseUrl() + "/late"), untilQueued, drainAll },
        { "an HTTP request the server has not answered", request(hanging.BaseUrl() + "/never"),
            [&] {
                while (hanging.Requests().empty())
                    dispatcher.WaitForWork(std::chrono::milliseconds(5));
            },
            [&] {
                // The aborted transfer still reports to the main thread.
                dispatcher.WaitForWork(std::chrono::seconds(2));
                drainAll();
            } },
        { "a Delay on the main thread's clock",
            [&](Owner& owner, bool& resumed) {
                owner.tasks.Spawn([](MainThreadDispatcher& d, bool& out, Counted) -> Task<void> {
                    Counted local;
                    co_await Delay(1.0, d);
                    out = true;
                }(dispatcher, resumed, Counted {}));
            },
            [&] { EXPECT_EQ(dispatcher.PendingTimers(), 1u); },
            [&] {
                EXPECT_EQ(dispatcher.PendingTimers(), 0u) << "the timer goes with the frame";
                dispatcher.AdvanceClock(2.0);
            } },
        { "a post to the main thread",
            [&](Owner& owner, bool& resumed) {
                owner.tasks.Spawn([](MainThreadDispatcher& d, bool& out, Counted) -> Task<void> {
                    Counted local;
                    co_await SwitchToMainThread { d };
                    out = true;
                }(dispatcher, resumed, Counted {}));
            },
            [&] { EXPECT_TRUE(dispatcher.HasWork()); }, drainAll },
        { "a job on a worker thread",
            [&](Owner& owner, bool& resumed) {
                owner.tasks.Spawn([](WorkerThread& w, bool& out, Counted) -> Task<void> {
                    Counted local;
                    (void)co_await w.Run([] { return 1; });
                    out = true;
                }(worker, resumed, Counted {}));
            },
            untilQueued, drainAll },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        bool resumed = false;
        auto owner = std::make_unique<Owner>();
        c.start(*owner, resumed);
        c.beforeTheOwnerGoes();
        EXPECT_EQ(owner->tasks.Pending(), 1u);
        EXPECT_EQ(Counted::alive, 2) << "the parameter and the local live in the waiting frame";
        owner.reset();
        EXPECT_EQ(Counted::alive, 0);
        c.afterTheOwnerWent();
        EXPECT_FALSE(resumed);
        EXPECT_FALSE(dispatcher.HasWork());
    }
}

namespace {

Task<void> WaitsOnTheClock(Counted, MainThreadDispatcher& d)
{
    Counted local;
    co_await Delay(5.0, d);
}

Task<void> WaitsOnAPost(Counted, MainThreadDispatcher& d)
{
    Counted local;
    co_await SwitchToMainThread { d };
}

Task<void> FinishesAtOnce(Counted, int& finished)
{
    ++finished;
    co_return;
}

Task<int> Middle(Counted held, MainThreadDispatcher& d, int& finished)
{
    std::vector<Task<void>> children;
    children.push_back(WaitsOnTheClock(held, d));
    children.push_back(FinishesAtOnce(held, finished));
    children.push_back(WaitsOnAPost(held, d));
    co_await WhenAll(std::move(children));
    co_return 1;
}

Task<void> Outer(Counted held, MainThreadDispatcher& d, int& finished, bool& resumed)
{
    auto const value = co_await Middle(held, d, finished);
    resumed = value == 1;
}

} // namespace

// Destroying the outermost frame destroys the tasks it awaits down to the innermost awaiters,
// WhenAll's children included; the clock and the queue then resume nothing.
TEST(TaskScope, AChainOfAwaitsDestroyedFromTheOutsideGoesWhole)
{
    MainThreadDispatcher dispatcher;
    int finished = 0;
    bool resumed = false;
    {
        TaskScope scope;
        scope.Spawn(Outer(Counted {}, dispatcher, finished, resumed));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(dispatcher.PendingTimers(), 1u);
        EXPECT_TRUE(dispatcher.HasWork());
        EXPECT_GT(Counted::alive, 0);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(dispatcher.PendingTimers(), 0u);
    dispatcher.Drain();
    dispatcher.AdvanceClock(10);
    EXPECT_FALSE(resumed);
}

// The same chain left alone runs to its end, and the scope forgets it.
TEST(TaskScope, AFinishedTaskLeavesItsScope)
{
    MainThreadDispatcher dispatcher;
    int finished = 0;
    bool resumed = false;
    TaskScope scope;
    scope.Spawn(Outer(Counted {}, dispatcher, finished, resumed));
    EXPECT_EQ(scope.Pending(), 1u);
    dispatcher.Drain();
    dispatcher.AdvanceClock(5);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(scope.Pending(), 0u);
    EXPECT_EQ(Counted::alive, 0);

    scope.Spawn(FinishesAtOnce(Counted {}, finished));
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(scope.Pending(), 0u) << "a task that ends at once is not kept";
}

TEST(TaskScope, CancelEndsTheWaitingTasksAndTakesNewWork)
{
    MainThreadDispatcher dispatcher;
    bool first = false;
    bool second = false;
    auto waits = [](MainThreadDispatcher& d, bool& out) -> Task<void> {
        co_await SwitchToMainThread { d };
        out = true;
    };
    TaskScope scope;
    scope.Spawn(waits(dispatcher, first));
    scope.Cancel();
    EXPECT_EQ(scope.Pending(), 0u);
    scope.Spawn(waits(dispatcher, second));
    dispatcher.Drain();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST(TaskScope, AFailureReachesTheSink)
{
    std::string seen;
    SetFailureSink([&](std::string const& what) { seen = what; });
    TaskScope scope;
    scope.Spawn([]() -> Task<int> {
        throw std::runtime_error("boom");
        co_return 0;
    }());
    SetFailureSink(nullptr);
    EXPECT_NE(seen.find("boom"), std::string::npos);
    EXPECT_EQ(scope.Pending(), 0u);
}

TEST(TaskScope, SpawningAnEmptyTaskIsRefused)
{
    TaskScope scope;
    EXPECT_THROW(scope.Spawn(Task<void> {}), EmptyTaskException);
    EXPECT_EQ(scope.Pending(), 0u);
}

// Handlers given to a longer-lived object go quiet when the scope ends or is cancelled; a copy of
// a scope (a cloned component's) starts with none of the original's work.
TEST(TaskScope, BoundHandlersGoQuietWithTheScope)
{
    int heard = 0;
    std::function<void(int)> kept;
    std::function<void(int)> keptOverCancel;
    {
        TaskScope scope;
        kept = scope.Bind([&heard](int n) { heard += n; });
        kept(1);
        EXPECT_EQ(heard, 1);

        TaskScope cancelled;
        keptOverCancel = cancelled.Bind([&heard](int n) { heard += n; });
        cancelled.Cancel();
        keptOverCancel(10);
        EXPECT_EQ(heard, 1);
        auto fresh = cancelled.Bind([&heard](int n) { heard += n; });
        fresh(100);
        EXPECT_EQ(heard, 101) << "a cancelled scope binds anew";
    }
    kept(1000);
    EXPECT_EQ(heard, 101);

    MainThreadDispatcher dispatcher;
    bool resumed = false;
    TaskScope original;
    original.Spawn([](MainThreadDispatcher& d, bool& out) -> Task<void> {
        co_await SwitchToMainThread { d };
        out = true;
    }(dispatcher, resumed));
    TaskScope copy(original);
    EXPECT_EQ(copy.Pending(), 0u);
    EXPECT_EQ(original.Pending(), 1u);
    dispatcher.Drain();
    EXPECT_TRUE(resumed);
}
