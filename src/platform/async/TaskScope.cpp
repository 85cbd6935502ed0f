// TaskScope: ending spawned tasks with their owner.
#include "platform/async/TaskScope.h"

namespace Platform::Async {

Detail::ScopedRun::promise_type::~promise_type()
{
    // Reached when the task ends and when its scope destroys it; only the first still has a scope.
    if (scope)
        scope->_tasks.erase(entry);
}

TaskScope::~TaskScope()
{
    Cancel();
}

void TaskScope::Cancel()
{
    _alive = std::make_shared<char const>(0);
    // One at a time from the live list: freeing a frame runs its locals' destructors, which may
    // end or start other tasks here.
    while (!_tasks.empty()) {
        auto handle = std::coroutine_handle<Detail::ScopedRun::promise_type>::from_address(_tasks.front().address());
        _tasks.pop_front();
        handle.promise().scope = nullptr;
        handle.destroy();
    }
}

} // namespace Platform::Async
