// HttpMessageHandler: one link of a client's handler chain.
#pragma once

#include "platform/async/Task.h"
#include "platform/net/http/CancellationToken.h"
#include "platform/net/http/HttpRequestMessage.h"
#include "platform/net/http/HttpResponseMessage.h"

namespace Platform::Net {

// Handlers run on the main thread; the innermost one (HttpClientHandler) does the network work on
// the transport's worker thread and resumes its caller on the main thread.
class HttpMessageHandler {
public:
    virtual ~HttpMessageHandler() = default;
    virtual Async::Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken cancellationToken) = 0;
};

} // namespace Platform::Net
