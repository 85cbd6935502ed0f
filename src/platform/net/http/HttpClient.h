// HttpClient: base address, time-out and default headers in front of a handler chain.
#pragma once

#include "platform/async/Task.h"
#include "platform/net/http/HttpHeaders.h"
#include "platform/net/http/HttpMessageHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform::Net {

// Main thread only. The time-out counts real time on the main-thread dispatcher's steady clock,
// however fast frames run; when it passes, the request is cancelled wherever it is in the
// chain and the caller gets HttpTimeoutException. Clients may share handlers.
class HttpClient {
public:
    static constexpr double DefaultTimeoutSeconds = 100;

    HttpClient(); // straight to the network
    explicit HttpClient(std::shared_ptr<HttpMessageHandler> handler);

    std::string const& BaseAddress() const noexcept { return _baseAddress; }
    void SetBaseAddress(std::string address) { _baseAddress = std::move(address); }
    double Timeout() const noexcept { return _timeoutSeconds; }
    void SetTimeout(double seconds) { _timeoutSeconds = seconds; }
    HttpHeaders& DefaultRequestHeaders() noexcept { return _defaultHeaders; }
    HttpHeaders const& DefaultRequestHeaders() const noexcept { return _defaultHeaders; }
    std::shared_ptr<HttpMessageHandler> const& Handler() const noexcept { return _handler; }

    // A relative address is joined to the base address; an absolute one is kept.
    std::string ResolveUri(std::string const& uri) const;

    Async::Task<HttpResponseMessage> SendAsync(HttpRequestMessage request);
    Async::Task<HttpResponseMessage> PostAsync(std::string uri, std::optional<HttpContent> content);
    Async::Task<HttpResponseMessage> GetAsync(std::string uri);

private:
    std::shared_ptr<HttpMessageHandler> _handler;
    std::string _baseAddress;
    double _timeoutSeconds = DefaultTimeoutSeconds;
    HttpHeaders _defaultHeaders;
};

} // namespace Platform::Net
