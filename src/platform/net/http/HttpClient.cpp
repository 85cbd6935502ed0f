// HttpClient: address resolution, default headers and the time-out race.
#include "platform/net/http/HttpClient.h"

#include "platform/async/MainThreadDispatcher.h"
#include "platform/net/http/HttpClientHandler.h"
#include "platform/net/http/OperationCanceledException.h"

#include <coroutine>
#include <stdexcept>

namespace Platform::Net {

namespace {

// An eagerly started coroutine owned by its caller: destroying it stops the wait (Delay removes
// its timer), so a request that finishes in time leaves nothing behind.
struct TimeoutWatch {
    struct promise_type {
        TimeoutWatch get_return_object() { return TimeoutWatch { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        // The body runs at once up to the delay, so the clock is already ticking before the
        // request is handed to the chain.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // The finished frame stays allocated until the destructor destroys it; without this stop
        // it would free itself and leave _handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { }
    };
    explicit TimeoutWatch(std::coroutine_handle<promise_type> handle)
        : _handle(handle)
    {
    }
    // Two copies would destroy the same frame twice. Returning one by value still works, because
    // the result is built in place.
    TimeoutWatch(TimeoutWatch const&) = delete;
    TimeoutWatch& operator=(TimeoutWatch const&) = delete;
    ~TimeoutWatch()
    {
        if (_handle)
            _handle.destroy();
    }
    std::coroutine_handle<promise_type> _handle;
};

TimeoutWatch Watch(double seconds, CancellationTokenSource& source, bool& expired)
{
    co_await Async::SteadyDelay(seconds);
    // Set before Cancel, so that the flag already tells a time-out apart when the cancellation
    // reaches the catch in SendAsync.
    expired = true;
    source.Cancel();
}

bool IsAbsolute(std::string const& uri)
{
    auto const scheme = uri.find("://");
    return scheme != std::string::npos && uri.find_first_of("/?#") > scheme;
}

} // namespace

HttpClient::HttpClient()
    : HttpClient(std::make_shared<HttpClientHandler>())
{
}

HttpClient::HttpClient(std::shared_ptr<HttpMessageHandler> handler)
    : _handler(std::move(handler))
{
    // Tests the member, since the parameter has been moved from.
    if (!_handler)
        throw std::invalid_argument("HttpClient needs a handler");
}

std::string HttpClient::ResolveUri(std::string const& uri) const
{
    if (IsAbsolute(uri))
        return uri;
    if (_baseAddress.empty())
        throw std::invalid_argument("'" + uri + "' is relative and the client has no base address");
    std::string base = _baseAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return uri.empty() || uri.front() == '/' ? base + uri : base + "/" + uri;
}

Async::Task<HttpResponseMessage> HttpClient::SendAsync(HttpRequestMessage request)
{
    request.RequestUri = ResolveUri(request.RequestUri);
    for (auto const& entry : _defaultHeaders.Entries())
        if (!request.Headers.Contains(entry.Name))
            for (auto const& value : entry.Values)
                request.Headers.Add(entry.Name, value);

    CancellationTokenSource source;
    bool expired = false;
    // Declared after source and expired, so it is destroyed before the two locals it refers to.
    TimeoutWatch watch = Watch(_timeoutSeconds, source, expired);
    auto handler = _handler; // the chain stays alive for the request even if the client goes
    auto token = source.Token();
    try {
        co_return co_await handler->SendAsync(std::move(request), std::move(token));
    } catch (OperationCanceledException const&) {
        // Only the client's own clock sets the flag; other cancellations are passed on as they
        // came.
        if (expired)
            throw HttpTimeoutException(_timeoutSeconds);
        throw;
    }
}

Async::Task<HttpResponseMessage> HttpClient::PostAsync(std::string uri, std::optional<HttpContent> content)
{
    HttpRequestMessage request("POST", std::move(uri));
    request.Content = std::move(content);
    return SendAsync(std::move(request));
}

Async::Task<HttpResponseMessage> HttpClient::GetAsync(std::string uri)
{
    return SendAsync(HttpRequestMessage("GET", std::move(uri)));
}

} // namespace Platform::Net
