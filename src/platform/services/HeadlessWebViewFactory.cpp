// HeadlessWebViewFactory: hands out HTTP-agent web views.
#include "platform/services/HeadlessWebViewFactory.h"

#include "platform/services/HeadlessWebView.h"

namespace Platform::Services {

// Each new view gets its own copy of the sign-in details, so SetSignIn leaves existing views
// unchanged, while the dispatcher is held by reference and must outlive the factory.
HeadlessWebViewFactory::HeadlessWebViewFactory(HeadlessSignIn signIn, Async::MainThreadDispatcher& dispatcher)
    : _signIn(std::move(signIn))
    , _dispatcher(dispatcher)
{
}

std::unique_ptr<IWebView> HeadlessWebViewFactory::Create(WebViewOptions options, WebViewCallbacks callbacks)
{
    ++_created;
    return std::make_unique<HeadlessWebView>(_signIn, options, std::move(callbacks), _dispatcher);
}

} // namespace Platform::Services
