// DesktopWebView: starts the helper, speaks the line protocol, turns its lines into callbacks.
#include "platform/services/DesktopWebView.h"

#include "platform/services/WebViewException.h"

#include <vector>

namespace Platform::Services {

// What the reader thread shares with the view; touched on the main thread only (posted work runs
// there), so it needs no lock.
struct DesktopWebView::Shared {
    WebViewCallbacks callbacks;
    bool alive = true;
};

DesktopWebView::DesktopWebView(std::string const& helperPath, WebViewOptions const& options, WebViewCallbacks callbacks,
    std::function<WindowArea()> hostArea, Async::MainThreadDispatcher& dispatcher)
    : _shared(std::make_shared<Shared>())
    , _hostArea(std::move(hostArea))
{
    _shared->callbacks = std::move(callbacks);
    std::vector<std::string> argv = { helperPath };
    if (!options.userAgent.empty()) {
        argv.push_back("--user-agent");
        argv.push_back(options.userAgent);
    }
    if (options.transparent)
        argv.push_back("--transparent");
    try {
        _helper = std::make_unique<ChildProcess>(argv);
    } catch (std::exception const& error) {
        throw WebViewException("start the helper", error.what());
    }
    _reader = std::thread(&DesktopWebView::Read, _helper.get(), _shared, &dispatcher);
    SendArea();
}

DesktopWebView::~DesktopWebView()
{
    if (_onDestroy)
        _onDestroy();
    _shared->alive = false;
    Send({ "close", {} });
    _helper->CloseInput();
    _helper->Finish(); // the helper quits on "close"; one that hangs is stopped
    _reader.join();
}

void DesktopWebView::LoadUrl(std::string const& url)
{
    Send({ "load", { url } });
}

void DesktopWebView::ClearCookies()
{
    Send({ "clear-cookies", {} });
}

void DesktopWebView::SetMargins(int left, int top, int right, int bottom)
{
    Send({ "margins", { std::to_string(left), std::to_string(top), std::to_string(right), std::to_string(bottom) } });
}

void DesktopWebView::SetVisibility(bool visible)
{
    _visible = visible;
    if (visible)
        SendArea();
    Send({ visible ? "show" : "hide", {} });
}

void DesktopWebView::SendArea()
{
    WindowArea const area = _hostArea ? _hostArea() : WindowArea {};
    Send({ "area", { std::to_string(area.x), std::to_string(area.y), std::to_string(area.width), std::to_string(area.height) } });
}

void DesktopWebView::Send(WebViewMessage const& message)
{
    // A helper that is gone ignores it; the reader reports its exit.
    _helper->WriteLine(WebViewLineProtocol::Encode(message));
}

void DesktopWebView::Read(ChildProcess* helper, std::shared_ptr<Shared> shared, Async::MainThreadDispatcher* dispatcher)
{
    auto post = [&](auto deliver) {
        dispatcher->Post([shared, deliver]() {
            if (!shared->alive)
                return;
            WebViewCallbacks const callbacks = shared->callbacks; // a callback may destroy the view
            deliver(callbacks);
        });
    };
    std::string line;
    while (helper->ReadLine(line)) {
        auto const message = WebViewLineProtocol::Decode(line);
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
    // Only reaches a live view when the helper ended on its own.
    post([](WebViewCallbacks const& c) {
        if (c.pageError)
            c.pageError("", "the web view helper exited");
    });
}

} // namespace Platform::Services
