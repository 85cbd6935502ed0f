// DelegatingHandler: a handler that passes requests on to an inner one.
#pragma once

#include "platform/net/http/HttpMessageHandler.h"

#include <memory>
#include <stdexcept>

namespace Platform::Net {

// Forwards a request and its token unchanged to the inner handler, which it co-owns, so a derived
// class can override SendAsync and wrap its own work around the base call. The inner handler may
// be set late, but must be there before the first send.
class DelegatingHandler : public HttpMessageHandler {
public:
    DelegatingHandler() = default;
    explicit DelegatingHandler(std::shared_ptr<HttpMessageHandler> inner)
        : _inner(std::move(inner))
    {
    }

    std::shared_ptr<HttpMessageHandler> const& InnerHandler() const noexcept { return _inner; }
    void SetInnerHandler(std::shared_ptr<HttpMessageHandler> inner) { _inner = std::move(inner); }

    Async::Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken cancellationToken) override
    {
        // This is no coroutine, so a missing inner handler throws from the call itself, not from
        // the returned task.
        if (!_inner)
            throw std::logic_error("DelegatingHandler has no inner handler");
        return _inner->SendAsync(std::move(request), std::move(cancellationToken));
    }

private:
    std::shared_ptr<HttpMessageHandler> _inner;
};

} // namespace Platform::Net
