// CurlEngine: the process's one libcurl multi handle and the worker thread that drives it.
#pragma once

#include "platform/net/http/CancellationToken.h"
#include "platform/net/http/HttpRequestMessage.h"
#include "platform/net/http/HttpResponseMessage.h"

#include <coroutine>
#include <memory>

namespace Platform::Net::Detail {

struct Transfer;

// co_await TransferAwaiter{...}: starts the transfer on the worker and resumes on the main thread
// with the answer. A coroutine destroyed while it waits abandons the transfer (it is aborted and
// nothing is resumed).
class TransferAwaiter {
public:
    TransferAwaiter(HttpRequestMessage request, CancellationToken token);
    TransferAwaiter(TransferAwaiter const&) = delete;
    TransferAwaiter& operator=(TransferAwaiter const&) = delete;
    ~TransferAwaiter();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation);
    HttpResponseMessage await_resume();

private:
    std::shared_ptr<Transfer> _transfer;
    CancellationToken _token;
    CancellationToken::Registration _registration;
};

} // namespace Platform::Net::Detail
