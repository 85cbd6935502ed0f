// HttpClientHandler: the network transport at the end of every handler chain.
#pragma once

#include "platform/net/http/HttpMessageHandler.h"

namespace Platform::Net {

// Every instance shares one transfer engine: one libcurl multi handle on one worker thread, so
// connections (HTTP/1.1 keep-alive and multiplexed HTTP/2) are reused across clients. TLS peers are
// always verified. Redirects are returned, not followed. Completions are posted to the main-thread
// dispatcher; the awaiting coroutine resumes there. Cancelling the token aborts the transfer and
// raises OperationCanceledException; a transfer that gets no answer raises HttpRequestException.
class HttpClientHandler : public HttpMessageHandler {
public:
    Async::Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken cancellationToken) override;
};

} // namespace Platform::Net
