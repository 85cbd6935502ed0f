// IWebView: an embedded browser page shown over part of the game's window.
#pragma once

#include <string>

namespace Platform::Services {

// A web view lives as long as its owner holds it; destroying it closes the page for good. Its
// callbacks (handed to IWebViewFactory::Create) run on the main thread, never inside these calls,
// and never after the view is destroyed, so a callback may destroy the view that called it.
class IWebView {
public:
    virtual ~IWebView() = default;

    // Navigates to the address; every address the navigation reaches or fails to reach is reported
    // through the callbacks, including a redirect to an address the view does not load itself.
    virtual void LoadUrl(std::string const& url) = 0;
    // Forgets every cookie, so the next page starts without a previous session. Takes effect before
    // any later LoadUrl.
    virtual void ClearCookies() = 0;
    // Distances in pixels from the edges of the game's window to the edges of the page.
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual bool GetVisibility() const = 0;
};

} // namespace Platform::Services
