// ChildProcess: posix_spawn with pipes, line reading with poll, and a bounded stop.
#include "platform/services/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <stdexcept>

// Runs a program with pipes on its stdin and stdout, exchanges lines with it and makes sure it is
// waited for. Output passes through a buffer that keeps whatever follows the current line for the
// next read. Finish allows a voluntary exit before falling back to Stop, which escalates from
// SIGTERM to SIGKILL. The reaped flag guards every later signal and wait, because the system may
// reuse a pid once its process has been collected.
extern char** environ;

namespace Platform::Services {

namespace {

// Replaces only the default action, for the whole process, so a handler installed elsewhere stays.
// Writing to a dead child then fails with EPIPE and WriteLine returns false.
void IgnoreBrokenPipes()
{
    // A child that died must surface as its exit, not as a signal that kills us.
    struct sigaction current = {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);
}

// Clamped at 0 because poll takes a negative timeout as waiting forever.
int Remaining(std::chrono::steady_clock::time_point deadline)
{
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> const& argv)
{
    if (argv.empty())
        throw std::invalid_argument("ChildProcess: no program");
    IgnoreBrokenPipes();
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps our pipe ends out of the child. If it inherited the write end of its own
    // stdin, it would not see the end of input when we close ours.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        throw std::runtime_error("start " + argv[0] + ": pipe: " + std::strerror(errno));
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        // Saved first, since close may overwrite errno.
        int const error = errno;
        close(toChild[0]);
        close(toChild[1]);
        throw std::runtime_error("start " + argv[0] + ": pipe: " + std::strerror(error));
    }
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (auto& arg : args)
        pointers.push_back(arg.data());
    // The argument array must end in a null pointer; the others point into args, which must stay
    // unchanged until the spawn.
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // Returns the error number instead of setting errno, and does not search PATH, so the first
    // argument must be a path to the program.
    int const spawned = posix_spawn(&_pid, args[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. Keeping the write end of its stdout open here would stop
    // ReadLine from seeing the end of the stream.
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        throw std::runtime_error("start " + args[0] + ": " + std::strerror(spawned));
    }
    _input = toChild[1];
    _output = fromChild[0];
}

ChildProcess::~ChildProcess()
{
    CloseInput();
    if (!_reaped)
        Stop();
    if (_output >= 0)
        close(_output);
}

bool ChildProcess::WriteLine(std::string const& line)
{
    if (_input < 0)
        return false;
    std::string const text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of the text, so the loop resumes after the bytes already
        // written.
        ssize_t const n = write(_input, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void ChildProcess::CloseInput()
{
    if (_input >= 0) {
        close(_input);
        // Marks the descriptor closed, so that a second call cannot close an unrelated one that
        // reuses the number.
        _input = -1;
    }
}

bool ChildProcess::ReadLine(std::string& line, std::chrono::milliseconds timeout)
{
    // Fixed once, so output arriving in pieces does not extend the wait.
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines come first, even with a timeout of 0: "ab\ncd" yields "ab" and leaves
        // "cd".
        if (std::size_t const newline = _buffer.find('\n'); newline != std::string::npos) {
            line = _buffer.substr(0, newline);
            _buffer.erase(0, newline + 1);
            return true;
        }
        if (_output < 0)
            return false;
        // A negative timeout skips poll and lets read block.
        if (timeout.count() >= 0) {
            pollfd ready = { _output, POLLIN, 0 };
            int const polled = poll(&ready, 1, Remaining(deadline));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0)
                return false;
        }
        char chunk[4096];
        ssize_t const n = read(_output, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Lets the caller tell the end of the stream from a timeout, as both return false.
            _outputEnded = true;
            return false;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        pid_t const done = waitpid(_pid, &_status, WNOHANG);
        // waitpid gives 0 while the child runs. An error other than an interruption means there is
        // nothing left to wait for, so it also counts as reaped.
        if (done == _pid || (done < 0 && errno != EINTR)) {
            _reaped = true;
            return true;
        }
        int const left = Remaining(deadline);
        if (left == 0)
            return false;
        // Its stdout hangs up when it dies (unless a grandchild holds the pipe); short slices
        // cover that case.
        pollfd hangup = { _output, 0, 0 };
        // With _output closed, a count of 0 makes poll a plain sleep. 3000 ms left waits at most
        // 20, 7 ms left at most 7.
        poll(&hangup, _output >= 0 ? 1 : 0, std::min(left, 20));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (_reaped)
        return _status;
    kill(_pid, SIGTERM);
    if (!WaitUntil(std::chrono::steady_clock::now() + grace)) {
        kill(_pid, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait needs no deadline.
        while (waitpid(_pid, &_status, 0) < 0 && errno == EINTR) { }
        _reaped = true;
    }
    // This is the raw waitpid status; WIFEXITED and WEXITSTATUS extract the exit code.
    return _status;
}

int ChildProcess::Finish(std::chrono::milliseconds grace)
{
    if (_reaped || WaitUntil(std::chrono::steady_clock::now() + grace))
        return _status;
    // The grace applies again after SIGTERM, so the default 3 seconds can become about 6 before
    // SIGKILL.
    return Stop(grace);
}

} // namespace Platform::Services
