// Spawn: where the failures of spawned tasks go (tasks are spawned into a TaskScope).
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Platform::Async {

// The sink receives failures of spawned tasks. By default it writes to stderr; the logger installs
// itself at start-up so that such failures reach the game's log.
using FailureSink = std::function<void(std::string const& what)>;
void SetFailureSink(FailureSink sink);
void ReportFailure(std::exception_ptr failure);

} // namespace Platform::Async
