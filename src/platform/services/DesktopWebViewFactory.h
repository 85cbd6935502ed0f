// DesktopWebViewFactory: web views shown by the runeholm-webview helper process.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/services/IWebViewFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Services {

class DesktopWebView;

// Where the game's window is on screen, so the page can sit over it.
struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 1080;
    int height = 1920;
};

class DesktopWebViewFactory final : public IWebViewFactory {
public:
    // An empty helper path finds the helper (see LocateHelper). Without a host area the page sits
    // over a 1080 × 1920 area at the screen's corner.
    explicit DesktopWebViewFactory(std::string helperPath = {}, std::function<WindowArea()> hostArea = {},
        Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance());

    std::unique_ptr<IWebView> Create(WebViewOptions options, WebViewCallbacks callbacks) override;
    // The game's window moved or changed size: every view still open follows it. Main thread.
    void HostAreaChanged();

    // RUNEHOLM_WEBVIEW_HELPER when set; else runeholm-webview beside the running program; else the
    // one this build made.
    static std::string LocateHelper();

private:
    std::string _helperPath;
    std::function<WindowArea()> _hostArea;
    Async::MainThreadDispatcher& _dispatcher;
    // The views made here and not yet destroyed (a view may outlive the factory).
    std::shared_ptr<std::vector<DesktopWebView*>> _open = std::make_shared<std::vector<DesktopWebView*>>();
};

} // namespace Platform::Services
