// DesktopWebView: starts the helper, speaks the line protocol, turns its lines into callbacks.
#include "platform/services/DesktopWebView.h"

#include "platform/services/WebViewException.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

namespace Platform::Services {

// What the reader thread shares with the view. `alive` and the callbacks are touched on the main
// thread only (posted work runs there); `readerDone` is the one cross-thread signal.
struct DesktopWebView::Shared {
    WebViewCallbacks callbacks;
    bool alive = true;
    bool closing = false;

    std::mutex mutex;
    std::condition_variable finished;
    bool readerDone = false;
};

namespace {

std::string Errno(char const* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

void IgnoreBrokenPipes()
{
    // A helper that died must surface as its exit, not as a signal that kills the game.
    struct sigaction current = {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);
}

} // namespace

DesktopWebView::DesktopWebView(std::string const& helperPath, WebViewOptions const& options, WebViewCallbacks callbacks,
                               std::function<WindowArea()> hostArea, Async::MainThreadDispatcher& dispatcher)
    : _shared(std::make_shared<Shared>()), _hostArea(std::move(hostArea))
{
    _shared->callbacks = std::move(callbacks);
    IgnoreBrokenPipes();

    int toHelper[2];
    int fromHelper[2];
    if (pipe2(toHelper, O_CLOEXEC) != 0)
        throw WebViewException("start the helper", Errno("pipe"));
    if (pipe2(fromHelper, O_CLOEXEC) != 0) {
        close(toHelper[0]);
        close(toHelper[1]);
        throw WebViewException("start the helper", Errno("pipe"));
    }

    std::vector<std::string> args = {helperPath};
    if (!options.userAgent.empty()) {
        args.push_back("--user-agent");
        args.push_back(options.userAgent);
    }
    if (options.transparent)
        args.push_back("--transparent");
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
    int const spawned = posix_spawn(&_pid, helperPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toHelper[0]);
    close(fromHelper[1]);
    if (spawned != 0) {
        close(toHelper[1]);
        close(fromHelper[0]);
        throw WebViewException("start " + helperPath, std::strerror(spawned));
    }
    _toHelper = toHelper[1];
    _reader = std::thread(&DesktopWebView::Read, fromHelper[0], _shared, &dispatcher);
    SendArea();
}

DesktopWebView::~DesktopWebView()
{
    _shared->alive = false;
    _shared->closing = true;
    Send({"close", {}});
    close(_toHelper);
    {
        // The helper quits on "close" or on its stdin's end; one that hangs is killed.
        std::unique_lock lock(_shared->mutex);
        if (!_shared->finished.wait_for(lock, std::chrono::seconds(3), [&] { return _shared->readerDone; }))
            kill(_pid, SIGKILL);
    }
    _reader.join();
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) { }
}

void DesktopWebView::LoadUrl(std::string const& url)
{
    Send({"load", {url}});
}

void DesktopWebView::ClearCookies()
{
    Send({"clear-cookies", {}});
}

void DesktopWebView::SetMargins(int left, int top, int right, int bottom)
{
    Send({"margins", {std::to_string(left), std::to_string(top), std::to_string(right), std::to_string(bottom)}});
}

void DesktopWebView::SetVisibility(bool visible)
{
    _visible = visible;
    if (visible)
        SendArea();
    Send({visible ? "show" : "hide", {}});
}

void DesktopWebView::SendArea()
{
    WindowArea const area = _hostArea ? _hostArea() : WindowArea{};
    Send({"area", {std::to_string(area.x), std::to_string(area.y), std::to_string(area.width), std::to_string(area.height)}});
}

void DesktopWebView::Send(WebViewMessage const& message)
{
    std::string const line = WebViewLineProtocol::Encode(message) + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        ssize_t const n = write(_toHelper, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the helper is gone; the reader reports its exit
        written += static_cast<std::size_t>(n);
    }
}

void DesktopWebView::Read(int fd, std::shared_ptr<Shared> shared, Async::MainThreadDispatcher* dispatcher)
{
    auto post = [&](auto deliver) {
        dispatcher->Post([shared, deliver]() {
            if (!shared->alive)
                return;
            WebViewCallbacks const callbacks = shared->callbacks; // a callback may destroy the view
            deliver(callbacks);
        });
    };

    std::string buffer;
    char chunk[4096];
    for (;;) {
        ssize_t const n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t newline;
        while ((newline = buffer.find('\n')) != std::string::npos) {
            auto const message = WebViewLineProtocol::Decode(buffer.substr(0, newline));
            buffer.erase(0, newline + 1);
            if (!message)
                continue;
            if (message->verb == "loaded" && message->fields.size() >= 1) {
                post([url = message->fields[0]](WebViewCallbacks const& c) {
                    if (c.pageLoaded)
                        c.pageLoaded(url);
                });
            } else if (message->verb == "failed" && message->fields.size() >= 2) {
                post([url = message->fields[0], error = message->fields[1]](WebViewCallbacks const& c) {
                    if (c.pageError)
                        c.pageError(url, error);
                });
            }
        }
    }
    close(fd);
    post([shared](WebViewCallbacks const& c) {
        if (!shared->closing && c.pageError)
            c.pageError("", "the web view helper exited");
    });
    std::lock_guard lock(shared->mutex);
    shared->readerDone = true;
    shared->finished.notify_all();
}

} // namespace Platform::Services
