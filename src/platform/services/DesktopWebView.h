// DesktopWebView: the client's end of a runeholm-webview helper process.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/services/ChildProcess.h"
#include "platform/services/DesktopWebViewFactory.h"
#include "platform/services/IWebView.h"
#include "platform/services/WebViewLineProtocol.h"

#include <memory>
#include <string>
#include <thread>

namespace Platform::Services {

// The helper owns the page and its window; this object owns the helper. Commands are written to
// the helper's stdin from the main thread; a reader thread turns the helper's lines into
// callbacks posted to the main thread. Destroying the view closes the helper and waits for it.
class DesktopWebView final : public IWebView {
public:
    DesktopWebView(std::string const& helperPath, WebViewOptions const& options, WebViewCallbacks callbacks,
        std::function<WindowArea()> hostArea, Async::MainThreadDispatcher& dispatcher);
    ~DesktopWebView() override;
    DesktopWebView(DesktopWebView const&) = delete;
    DesktopWebView& operator=(DesktopWebView const&) = delete;

    void LoadUrl(std::string const& url) override;
    void ClearCookies() override;
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetVisibility(bool visible) override;
    bool GetVisibility() const override { return _visible; }

    // Tells the helper where the game's window is now.
    void RefreshArea() { SendArea(); }
    // Runs once, as the view is destroyed.
    void SetOnDestroy(std::function<void()> onDestroy) { _onDestroy = std::move(onDestroy); }

private:
    struct Shared;
    void Send(WebViewMessage const& message);
    void SendArea();
    static void Read(ChildProcess* helper, std::shared_ptr<Shared> shared, Async::MainThreadDispatcher* dispatcher);

    std::shared_ptr<Shared> _shared;
    std::function<WindowArea()> _hostArea;
    std::unique_ptr<ChildProcess> _helper;
    std::thread _reader;
    bool _visible = false;
    std::function<void()> _onDestroy;
};

} // namespace Platform::Services
