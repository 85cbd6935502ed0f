// RunFrames: drive a task frame by frame, moving the dispatcher's clock on between frames.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Spawn.h"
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
template<typename T>
T RunFrames(Platform::Async::Task<T> task, double frameSeconds = 0.1, int maxFrames = 100000)
{
    using namespace Platform::Async;
    auto& dispatcher = MainThreadDispatcher::Instance();
    using Slot = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        std::optional<Slot> result;
        std::exception_ptr failure;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    [](Task<T> owned, std::shared_ptr<State> out) -> Detail::Detached {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(owned);
                out->result.emplace(true);
            } else {
                out->result.emplace(co_await std::move(owned));
            }
        } catch (...) {
            out->failure = std::current_exception();
        }
        out->done = true;
    }(std::move(task), state);
    for (int frame = 0; !state->done; ++frame) {
        if (frame >= maxFrames)
            throw std::runtime_error("RunFrames: the task did not finish");
        dispatcher.Drain();
        if (state->done)
            break;
        dispatcher.AdvanceClock(frameSeconds);
        dispatcher.WaitForWork(std::chrono::milliseconds(2));
    }
    if (state->failure)
        std::rethrow_exception(state->failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

} // namespace TestSupport
