// DesktopWebViewFactory: finds the helper program and starts one per web view.
#include "platform/services/DesktopWebViewFactory.h"

#include "platform/services/DesktopWebView.h"
#include "platform/services/SiblingProgram.h"
#include "platform/services/WebViewException.h"

namespace Platform::Services {

// Starts one helper process per web view and keeps a list of the open ones, so that a change of
// the game window's area can be passed on to them.
DesktopWebViewFactory::DesktopWebViewFactory(
    std::string helperPath, std::function<WindowArea()> hostArea, Async::MainThreadDispatcher& dispatcher)
    : _helperPath(std::move(helperPath))
    , _hostArea(std::move(hostArea))
    , _dispatcher(dispatcher)
{
}

std::unique_ptr<IWebView> DesktopWebViewFactory::Create(WebViewOptions options, WebViewCallbacks callbacks)
{
    // Looked up on each call when no path was given, so a missing helper is reported here and not
    // at construction.
    std::string const path = _helperPath.empty() ? LocateHelper() : _helperPath;
    if (path.empty())
        throw WebViewException("find the helper", "runeholm-webview was not built or installed");
    auto view = std::make_unique<DesktopWebView>(path, options, std::move(callbacks), _hostArea, _dispatcher);
    _open->push_back(view.get());
    // The list holds plain pointers, so a view must remove itself as it is destroyed. The callback
    // shares ownership of the list, which keeps it valid if the factory goes first.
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
#ifdef RUNEHOLM_WEBVIEW_HELPER_BUILT
    char const* const built = RUNEHOLM_WEBVIEW_HELPER_BUILT;
#else
    char const* const built = nullptr;
#endif
    return SiblingProgram::Locate("RUNEHOLM_WEBVIEW_HELPER", "runeholm-webview", built);
}

} // namespace Platform::Services
