// Where failures of spawned tasks go.
#include "platform/async/Spawn.h"

#include <cstdio>
#include <mutex>

namespace Platform::Async {

namespace {
// Turns the exception of a spawned task into a line of text for the installed sink, or for stderr
// when there is none. This mutex guards the sink's replacement and copying.
std::mutex sinkMutex;
FailureSink& Sink()
{
    static FailureSink sink;
    return sink;
}
} // namespace

void SetFailureSink(FailureSink sink)
{
    std::lock_guard lock(sinkMutex);
    Sink() = std::move(sink);
}

void ReportFailure(std::exception_ptr failure)
{
    std::string what = "unknown exception";
    try {
        // Rethrowing gives access to the message; failure must not be null.
        std::rethrow_exception(failure);
    } catch (std::exception const& e) {
        what = e.what();
    } catch (...) {
    }
    FailureSink sink;
    {
        std::lock_guard lock(sinkMutex);
        // Copied so the sink is called without the lock and may call SetFailureSink itself.
        sink = Sink();
    }
    if (sink)
        sink("Unhandled failure in a spawned task: " + what);
    else
        std::fprintf(stderr, "Unhandled failure in a spawned task: %s\n", what.c_str());
}

} // namespace Platform::Async
