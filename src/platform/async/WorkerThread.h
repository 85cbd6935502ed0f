// WorkerThread: one background thread that runs blocking jobs and resumes their awaiters on the main thread.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Task.h"

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform::Async {

// co_await worker.Run(fn) runs fn on the worker thread (jobs run one at a time, in order) and
// resumes the awaiting coroutine on the main thread's next drain, returning fn's result or
// rethrowing its exception. A coroutine destroyed while its job runs is simply not resumed. The
// destructor finishes the queued jobs and joins; their completions still go to the dispatcher.
class WorkerThread {
public:
    explicit WorkerThread(MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance())
        : _dispatcher(dispatcher)
        , _thread([this] { Loop(); })
    {
    }
    WorkerThread(WorkerThread const&) = delete;
    WorkerThread& operator=(WorkerThread const&) = delete;
    ~WorkerThread()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    template<typename F> Task<std::invoke_result_t<F&>> Run(F fn)
    {
        using R = std::invoke_result_t<F&>;
        // A named awaiter: g++ 12 mishandles non-trivial temporaries inside co_await expressions.
        JobAwaiter<R, F> awaiter { *this, std::move(fn) };
        co_return co_await awaiter;
    }

private:
    template<typename R> struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<R>, std::monostate, R>> value;
        std::exception_ptr failure;
        bool abandoned = false; // main thread only
    };

    template<typename R, typename F> struct JobAwaiter {
        WorkerThread& worker;
        F fn;
        std::shared_ptr<Outcome<R>> outcome = std::make_shared<Outcome<R>>();

        JobAwaiter(WorkerThread& w, F f)
            : worker(w)
            , fn(std::move(f))
        {
        }
        JobAwaiter(JobAwaiter const&) = delete;
        JobAwaiter& operator=(JobAwaiter const&) = delete;
        // Runs on the main thread, either after resumption or when the frame is destroyed mid-wait.
        ~JobAwaiter() { outcome->abandoned = true; }

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            auto job = std::make_shared<F>(std::move(fn));
            auto& dispatcher = worker._dispatcher;
            worker.Enqueue([job, out = outcome, handle, &dispatcher] {
                try {
                    if constexpr (std::is_void_v<R>) {
                        (*job)();
                        out->value.emplace();
                    } else {
                        out->value.emplace((*job)());
                    }
                } catch (...) {
                    out->failure = std::current_exception();
                }
                dispatcher.Post([out, handle] {
                    if (!out->abandoned)
                        handle.resume();
                });
            });
        }
        R await_resume()
        {
            if (outcome->failure)
                std::rethrow_exception(outcome->failure);
            if constexpr (!std::is_void_v<R>)
                return std::move(*outcome->value);
        }
    };

    void Enqueue(std::function<void()> job)
    {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }

    void Loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                if (_jobs.empty())
                    return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            job();
        }
    }

    MainThreadDispatcher& _dispatcher;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread; // last: starts after everything above exists
};

} // namespace Platform::Async
