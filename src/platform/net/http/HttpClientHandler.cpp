// HttpClientHandler: hands the request to the shared transfer engine.
#include "platform/net/http/HttpClientHandler.h"

#include "platform/net/http/CurlEngine.h"
#include "platform/net/http/OperationCanceledException.h"

namespace Platform::Net {

Async::Task<HttpResponseMessage> HttpClientHandler::SendAsync(HttpRequestMessage request, CancellationToken cancellationToken)
{
    if (cancellationToken.IsCancellationRequested())
        throw OperationCanceledException();
    co_return co_await Detail::TransferAwaiter(std::move(request), std::move(cancellationToken));
}

} // namespace Platform::Net
