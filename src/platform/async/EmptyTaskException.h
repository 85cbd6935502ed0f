// EmptyTaskException: raised by co_await on a Task that holds no coroutine.
#pragma once

#include <stdexcept>

namespace Platform::Async {

// A default-constructed or moved-from Task has nothing to run; awaiting or spawning one is a
// programming error, reported at the awaiting site rather than as a null dereference.
class EmptyTaskException : public std::logic_error {
public:
    EmptyTaskException()
        : std::logic_error("co_await on an empty Task (default-constructed or moved from)")
    {
    }
};

} // namespace Platform::Async
