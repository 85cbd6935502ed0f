// RunFrames: drive a task frame by frame, moving the dispatcher's clock on between frames.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/RunSync.h"
#include "platform/async/Task.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace TestSupport {

// Like RunSync, but each frame also advances the main-thread clock by `frameSeconds`, so time-outs
// and delays elapse as they would in the game. Gives up after `maxFrames`.
template<typename T> T RunFrames(Platform::Async::Task<T> task, double frameSeconds = 0.1, int maxFrames = 100000)
{
    using namespace Platform::Async;
    auto& dispatcher = MainThreadDispatcher::Instance();
    CapturedTask<T> captured(std::move(task));
    for (int frame = 0; !captured.IsDone(); ++frame) {
        if (frame >= maxFrames)
            throw std::runtime_error("RunFrames: the task did not finish");
        dispatcher.Drain();
        if (captured.IsDone())
            break;
        dispatcher.AdvanceClock(frameSeconds);
        dispatcher.WaitForWork(std::chrono::milliseconds(2));
    }
    return captured.Take();
}

} // namespace TestSupport
