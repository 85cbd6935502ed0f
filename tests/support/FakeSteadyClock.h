// FakeSteadyClock: replaces the dispatcher's steady clock for a test, moved only by the test.
#pragma once

#include "platform/async/MainThreadDispatcher.h"

namespace TestSupport {

// While it lives, network time-outs see only the time the test gives them.
class FakeSteadyClock {
public:
    explicit FakeSteadyClock(Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance())
        : _dispatcher(dispatcher)
    {
        _dispatcher.UseSteadyClock([this] { return _now; });
    }
    FakeSteadyClock(FakeSteadyClock const&) = delete;
    FakeSteadyClock& operator=(FakeSteadyClock const&) = delete;
    ~FakeSteadyClock() { _dispatcher.UseSteadyClock({}); }

    void Advance(double seconds) { _now += seconds; }
    double Now() const { return _now; }

private:
    Platform::Async::MainThreadDispatcher& _dispatcher;
    double _now = 1000;
};

} // namespace TestSupport
