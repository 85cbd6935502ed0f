// IWebViewFactory: creates web views with their options and callbacks.
#pragma once

#include "platform/services/IWebView.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::Services {

struct WebViewOptions {
    bool transparent = false;
    bool zoom = true;
    std::string userAgent; // empty: the view's own
};

struct WebViewCallbacks {
    // A page was loaded; the argument is the address it ended on.
    std::function<void(std::string const& url)> pageLoaded;
    // A page could not be loaded, or the view stopped at an address it does not load itself (such
    // as the game's own redirect scheme); the first argument is that address.
    std::function<void(std::string const& url, std::string const& error)> pageError;
};

class IWebViewFactory {
public:
    virtual ~IWebViewFactory() = default;
    // Throws WebViewException when the view cannot be created.
    virtual std::unique_ptr<IWebView> Create(WebViewOptions options, WebViewCallbacks callbacks) = 0;
};

} // namespace Platform::Services
