// HeadlessWebViewFactory: web views without a window, which sign in by themselves.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/services/IWebViewFactory.h"

#include <string>

namespace Platform::Services {

// What a headless view types into a sign-in form.
struct HeadlessSignIn {
    std::string username;
    std::string password;
};

// For tests and tools: the views it makes are HTTP agents (see HeadlessWebView).
class HeadlessWebViewFactory final : public IWebViewFactory {
public:
    explicit HeadlessWebViewFactory(
        HeadlessSignIn signIn = {}, Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance());

    std::unique_ptr<IWebView> Create(WebViewOptions options, WebViewCallbacks callbacks) override;
    // Views created afterwards use these.
    void SetSignIn(HeadlessSignIn signIn) { _signIn = std::move(signIn); }
    int CreatedViews() const { return _created; }

private:
    HeadlessSignIn _signIn;
    Async::MainThreadDispatcher& _dispatcher;
    int _created = 0;
};

} // namespace Platform::Services
