// HeadlessWebView: a web view without a window: an HTTP agent that fills in a sign-in form.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "platform/services/IWebView.h"

#include <memory>
#include <string>
#include <thread>

namespace Platform::Services {

// Loads an address as a browser would (cookies kept for the view's life, redirects followed),
// except that a page with a sign-in form is answered at once: the form's "username" and
// "password" are filled in and the form is submitted, once per load. Every page it ends on is
// reported as loaded (error statuses included, as a browser shows the error page); an address
// that is not http(s), such as the game's redirect, is reported as an error and not loaded.
// The requests run on a worker thread of the view; callbacks are posted to the main thread.
class HeadlessWebView final : public IWebView {
public:
    HeadlessWebView(
        HeadlessSignIn signIn, WebViewOptions const& options, WebViewCallbacks callbacks, Async::MainThreadDispatcher& dispatcher);
    ~HeadlessWebView() override;
    HeadlessWebView(HeadlessWebView const&) = delete;
    HeadlessWebView& operator=(HeadlessWebView const&) = delete;

    void LoadUrl(std::string const& url) override;
    void ClearCookies() override;
    void SetMargins(int, int, int, int) override { }
    void SetVisibility(bool visible) override { _visible = visible; }
    bool GetVisibility() const override { return _visible; }

private:
    struct Agent;
    std::shared_ptr<Agent> _agent;
    std::thread _worker;
    bool _visible = false;
};

} // namespace Platform::Services
