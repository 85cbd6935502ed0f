// Routine: a coroutine owned by a component and stepped by the engine's frame loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Platform::Engine {

class Engine;
using RoutineId = std::uint64_t;

// co_await WaitForSeconds(s): resumes in the routine step of the first later frame whose engine
// time has reached the deadline. co_await NextFrame(): resumes in the next frame's routine step.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s)
        : seconds(s)
    {
    }
};
struct NextFrame { };

// A routine runs at once up to its first wait when a component starts it (Component::StartRoutine);
// from then on the engine resumes it in each frame's routine step once its wait is over. It may
// also await tasks and other awaiters (Delay, SwitchToMainThread), which resume it themselves.
// Destroying the owner, or StopRoutine, frees its frame wherever it is waiting, and with it any
// task it awaits; an awaiter that hands the coroutine to another thread must therefore cancel
// that hand-over when it is destroyed, as Delay cancels its timer.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Time, Frame, External };

    struct promise_type {
        Engine* engine = nullptr;
        Wait wait = Wait::None;
        double wakeAt = 0;
        std::uint64_t afterFrame = 0;
        bool running = false;
        bool stopRequested = false;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept
        {
            running = false;
            wait = Wait::None;
            return {};
        }
        void return_void() noexcept { }
        void unhandled_exception() noexcept;

        struct EngineWait {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept { promise.running = false; }
            void await_resume() noexcept
            {
                promise.running = true;
                promise.wait = Wait::None;
            }
        };
        EngineWait await_transform(WaitForSeconds wait);
        EngineWait await_transform(NextFrame wait);

        // Any other awaiter: it resumes the routine itself; the routine only notes that it waits.
        template<typename Awaiter> struct ExternalWait {
            Awaiter& inner;
            promise_type& promise;
            bool await_ready() { return inner.await_ready(); }
            std::coroutine_handle<> await_suspend(Handle handle)
            {
                promise.running = false;
                promise.wait = Wait::External;
                if (promise.stopRequested)
                    return std::noop_coroutine();
                using Result = decltype(inner.await_suspend(handle));
                if constexpr (std::is_void_v<Result>) {
                    inner.await_suspend(handle);
                    return std::noop_coroutine();
                } else if constexpr (std::is_same_v<Result, bool>) {
                    if (inner.await_suspend(handle))
                        return std::noop_coroutine();
                    return handle;
                } else {
                    return inner.await_suspend(handle);
                }
            }
            decltype(auto) await_resume()
            {
                promise.running = true;
                promise.wait = Wait::None;
                return inner.await_resume();
            }
        };
        template<typename Awaiter> ExternalWait<std::remove_reference_t<Awaiter>> await_transform(Awaiter&& awaiter) noexcept
        {
            // The awaited object is a temporary of the co_await expression or a local: it lives
            // in the frame across the suspension, so a reference is enough.
            return { awaiter, *this };
        }
    };

    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, {}))
    {
    }
    Routine& operator=(Routine&&) = delete;
    Routine(Routine const&) = delete;
    ~Routine()
    {
        if (_handle)
            _handle.destroy();
    }

    // Hands the frame over to the engine.
    Handle Release() noexcept { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) noexcept
        : _handle(handle)
    {
    }
    Handle _handle;
};

} // namespace Platform::Engine
