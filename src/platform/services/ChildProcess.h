// ChildProcess: a program we start with pipes to its stdin and from its stdout.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace Platform::Services {

// Owns the process: the destructor closes its stdin, asks it to stop (SIGTERM) unless it was
// already waited for, and reaps it; a process that does not stop within the grace time is killed.
// Reading and writing are plain blocking calls; one thread may read while another writes.
class ChildProcess {
public:
    // Raises ChildProcessError naming the program when it cannot be started.
    explicit ChildProcess(std::vector<std::string> const& argv);
    ~ChildProcess();
    ChildProcess(ChildProcess const&) = delete;
    ChildProcess& operator=(ChildProcess const&) = delete;

    // False once the child's stdin is gone.
    bool WriteLine(std::string const& line);
    void CloseInput();
    // The next line of its stdout without the newline; false at the end of the stream or when
    // `timeout` (if given) passes first.
    bool ReadLine(std::string& line, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));
    // Its stdout has ended (it exited or closed it).
    bool OutputEnded() const { return _outputEnded; }
    // SIGTERM, then up to `grace` for it to exit, then SIGKILL; returns the exit status.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(3));
    // Up to `grace` for it to exit by itself (after being told so over stdin), then Stop.
    int Finish(std::chrono::milliseconds grace = std::chrono::seconds(3));
    pid_t Pid() const { return _pid; }

private:
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _buffer;
    bool _outputEnded = false;
    bool _reaped = false;
    int _status = 0;
};

} // namespace Platform::Services
