// Routine: the waits that the engine's routine step resumes.
#include "platform/engine/Routine.h"

#include "platform/async/Spawn.h"
#include "platform/engine/Engine.h"

#include <exception>

namespace Platform::Engine {

// Records in the promise what the engine's routine step needs to resume a wait, then suspends
// through EngineWait. An exception escaping the routine is reported here and does not reach the
// resumer.
void Routine::promise_type::unhandled_exception() noexcept
{
    Async::ReportFailure(std::current_exception());
}

Routine::promise_type::EngineWait Routine::promise_type::await_transform(WaitForSeconds request)
{
    wait = Wait::Time;
    wakeAt = engine->Time() + request.seconds;
    // Lets even a zero-second wait be held until a later frame.
    afterFrame = engine->FrameCount();
    return { *this };
}

Routine::promise_type::EngineWait Routine::promise_type::await_transform(NextFrame)
{
    wait = Wait::Frame;
    afterFrame = engine->FrameCount();
    return { *this };
}

} // namespace Platform::Engine
