// DesktopWebViewFactory: finds the helper program and starts one per web view.
#include "platform/services/DesktopWebViewFactory.h"

#include "platform/services/DesktopWebView.h"
#include "platform/services/WebViewException.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Platform::Services {

DesktopWebViewFactory::DesktopWebViewFactory(std::string helperPath, std::function<WindowArea()> hostArea,
                                             Async::MainThreadDispatcher& dispatcher)
    : _helperPath(std::move(helperPath)), _hostArea(std::move(hostArea)), _dispatcher(dispatcher)
{
}

std::unique_ptr<IWebView> DesktopWebViewFactory::Create(WebViewOptions options, WebViewCallbacks callbacks)
{
    std::string const path = _helperPath.empty() ? LocateHelper() : _helperPath;
    if (path.empty())
        throw WebViewException("find the helper", "runeholm-webview was not built or installed");
    auto view = std::make_unique<DesktopWebView>(path, options, std::move(callbacks), _hostArea, _dispatcher);
    _open->push_back(view.get());
    view->SetOnDestroy([open = _open, raw = view.get()] { std::erase(*open, raw); });
    return view;
}

void DesktopWebViewFactory::HostAreaChanged()
{
    for (auto* view : *_open)
        view->RefreshArea();
}

std::string DesktopWebViewFactory::LocateHelper()
{
    namespace fs = std::filesystem;
    if (char const* configured = std::getenv("RUNEHOLM_WEBVIEW_HELPER"); configured && *configured)
        return configured;
    std::error_code error;
    fs::path const self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path const beside = self.parent_path() / "runeholm-webview";
        if (access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
#ifdef RUNEHOLM_WEBVIEW_HELPER_BUILT
    if (access(RUNEHOLM_WEBVIEW_HELPER_BUILT, X_OK) == 0)
        return RUNEHOLM_WEBVIEW_HELPER_BUILT;
#endif
    return {};
}

} // namespace Platform::Services
