// PumpUntil: runs the main-thread queue until a condition holds, for tests that wait on other threads.
#pragma once

#include "platform/async/MainThreadDispatcher.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace TestSupport {

// Returns false when the condition still fails after the timeout (real time: it only bounds a
// wait for sockets and threads; game time moves only through AdvanceClock).
inline bool PumpUntil(std::function<bool()> const& done, std::chrono::milliseconds timeout = std::chrono::seconds(10),
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance())
{
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        dispatcher.Drain();
        if (done())
            return true;
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        dispatcher.WaitForWork(std::min(left, std::chrono::milliseconds(5)));
    }
}

} // namespace TestSupport
