// CurlEngine: transfers on one libcurl multi handle, driven by one worker thread.
#include "platform/net/http/CurlEngine.h"

#include "platform/text/HeaderLine.h"

#include "platform/async/MainThreadDispatcher.h"
#include "platform/net/http/HttpRequestException.h"
#include "platform/net/http/HttpStatusCode.h"
#include "platform/net/http/OperationCanceledException.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Platform::Net::Detail {

// Runs HTTP requests for coroutines. TransferAwaiter packs a request into a shared Transfer,
// configures a libcurl easy handle for it, and queues it on CurlEngine when the coroutine
// suspends. The engine's worker takes queued starts and cancels under a mutex, drives the multi
// handle while OnHeader and OnBody fill the Transfer, then posts it to the main thread, where
// await_resume returns the response or throws. The result fields have no lock of their own: the
// worker stops writing them before it posts.
struct Transfer {
    HttpRequestMessage request;
    std::string uri;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Written by the worker, read on the main thread after the completion is posted.
    HttpResponseMessage response;
    std::string body;
    CURLcode result = CURLE_OK;
    bool cancelled = false;

    // Main thread only.
    std::coroutine_handle<> continuation;
    bool completed = false;
    bool abandoned = false;

    // The easy handle goes first, because it still points at the header list, the error buffer and
    // the request body. This body runs before the members are destroyed, so those pointers hold
    // until then. Both checks matter when Configure throws halfway.
    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

namespace {

std::string_view TrimLine(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// libcurl calls this once per header line, line ending included. "HTTP/1.1 404 Not Found" gives
// status 404 and reason "Not Found"; "HTTP/2 200" has no second space, so the reason stays empty
// and Finish fills it in. The blank line that ends a block has no colon and is skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    auto const trimmed = TrimLine(line);
    if (trimmed.starts_with("HTTP/")) {
        // A new block (after a redirect or an interim answer) replaces the previous one.
        transfer.response.Headers = {};
        auto const space = trimmed.find(' ');
        if (space != std::string_view::npos) {
            auto rest = trimmed.substr(space + 1);
            auto const codeEnd = rest.find(' ');
            transfer.response.StatusCode = std::atoi(std::string(rest.substr(0, codeEnd)).c_str());
            transfer.response.ReasonPhrase
                = codeEnd == std::string_view::npos ? std::string() : std::string(TrimLine(rest.substr(codeEnd + 1)));
        }
        // The untrimmed length: libcurl takes any other count as a failure and aborts the
        // transfer.
        return line.size();
    }
    auto const colon = trimmed.find(':');
    if (colon != std::string_view::npos && colon > 0)
        transfer.response.Headers.Add(TrimLine(trimmed.substr(0, colon)), std::string(TrimLine(trimmed.substr(colon + 1))));
    return line.size();
}

// May run many times for one answer, so it appends; await_resume moves the collected bytes out.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

// Names the phase a failed transfer was in, for the exception await_resume throws. Codes without a
// case of their own, such as a timeout, fall to the general wording.
char const* StepOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "resolving the host name";
    case CURLE_COULDNT_CONNECT:
        return "connecting";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return "establishing TLS";
    case CURLE_SEND_ERROR:
        return "sending the request";
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_WEIRD_SERVER_REPLY:
        return "receiving the answer";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "reading the address";
    case CURLE_TOO_MANY_REDIRECTS:
        return "following redirects";
    default:
        return "transferring";
    }
}

std::string VersionText(long version)
{
    switch (version) {
    case CURL_HTTP_VERSION_1_0:
        return "1.0";
    case CURL_HTTP_VERSION_1_1:
        return "1.1";
    case CURL_HTTP_VERSION_2_0:
        return "2.0";
    case CURL_HTTP_VERSION_3:
        return "3.0";
    // Also reached with 0, which Finish passes when libcurl knows no version because no answer
    // arrived.
    default:
        return "1.1";
    }
}

class CurlEngine {
public:
    static CurlEngine& Instance()
    {
        static CurlEngine engine;
        return engine;
    }

    // Callable while the worker sleeps in curl_multi_poll: the wakeup ends that wait. A wakeup
    // sent just before the poll begins is not lost, since it makes the next poll return at once.
    void Start(std::shared_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(_mutex);
            _toAdd.push_back(std::move(transfer));
        }
        curl_multi_wakeup(_multi);
    }

    // Only queues the request. The worker drops it if the transfer has already finished, so a late
    // cancel does no harm and a transfer is not posted twice.
    void Cancel(std::shared_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(_mutex);
            _toCancel.push_back(std::move(transfer));
        }
        curl_multi_wakeup(_multi);
    }

private:
    CurlEngine()
    {
        // The dispatcher must outlive the worker that posts to it.
        Async::MainThreadDispatcher::Instance();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        if (!_multi)
            throw std::runtime_error("libcurl could not create its transfer engine");
        // Lets requests to the same host share one HTTP/2 connection.
        curl_multi_setopt(_multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
        // The default cache shrinks with the number of transfers in flight, which would close the
        // connections of a burst (the start-up load is thirteen requests) as soon as it ends.
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, 64L);
        // Started last, because Run uses _multi immediately.
        _worker = std::thread([this] { Run(); });
    }

    ~CurlEngine()
    {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        curl_multi_wakeup(_multi);
        // After the join no other thread touches _multi or _active. Easy handles must then leave
        // the multi handle before they are cleaned up, and the multi handle itself goes last.
        // Coroutines still waiting at this point are not resumed.
        _worker.join();
        for (auto& [easy, transfer] : _active)
            curl_multi_remove_handle(_multi, easy);
        _active.clear();
        curl_multi_cleanup(_multi);
    }

    void Run()
    {
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> toAdd, toCancel;
            {
                std::lock_guard lock(_mutex);
                if (_stop)
                    return;
                // Swapping keeps the lock short: libcurl runs without it, so the main thread does
                // not wait on network work.
                toAdd.swap(_toAdd);
                toCancel.swap(_toCancel);
            }
            // Starts are handled before cancels, so a transfer started and cancelled between two
            // passes is found in _active below. The other way round, the cancel would be dropped
            // and the transfer would run on.
            for (auto& transfer : toAdd) {
                auto const code = curl_multi_add_handle(_multi, transfer->easy);
                if (code != CURLM_OK) {
                    // The transfer never reached _active, so it is posted here as a failure;
                    // otherwise its coroutine would wait forever.
                    transfer->result = CURLE_FAILED_INIT;
                    Post(std::move(transfer));
                    continue;
                }
                _active.emplace(transfer->easy, std::move(transfer));
            }
            for (auto& transfer : toCancel) {
                // Missing means it has completed or could not be added, and its completion is
                // already posted.
                auto it = _active.find(transfer->easy);
                if (it == _active.end())
                    continue;
                curl_multi_remove_handle(_multi, transfer->easy);
                _active.erase(it);
                transfer->cancelled = true;
                Post(std::move(transfer));
            }
            int running = 0;
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                auto it = _active.find(message->easy_handle);
                if (it == _active.end())
                    continue;
                auto transfer = std::move(it->second);
                _active.erase(it);
                // Copied before curl_multi_remove_handle, after which the message may no longer be
                // read.
                transfer->result = message->data.result;
                Finish(*transfer);
                curl_multi_remove_handle(_multi, transfer->easy);
                Post(std::move(transfer));
            }
            // Sleeps until a socket is ready, a wakeup arrives or libcurl's own timer is due, for
            // one second at most.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
    }

    static void Finish(Transfer& transfer)
    {
        long version = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_HTTP_VERSION, &version);
        transfer.response.Version = VersionText(version);
        char* effective = nullptr;
        // The string belongs to the easy handle, so it is copied while the handle is still alive.
        if (curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            transfer.response.RequestUri = effective;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // 0 means no status was received; the value from OnHeader, if any, is then kept.
        if (status != 0)
            transfer.response.StatusCode = static_cast<int>(status);
        if (transfer.response.ReasonPhrase.empty())
            transfer.response.ReasonPhrase = ReasonPhrase(transfer.response.StatusCode);
    }

    // Hands the transfer to the main thread. The lambda owns a reference, so the Transfer outlives
    // an awaiter destroyed in the meantime.
    static void Post(std::shared_ptr<Transfer> transfer)
    {
        Async::MainThreadDispatcher::Instance().Post([transfer = std::move(transfer)] {
            transfer->completed = true;
            // The abandoned flag is set and read on the main thread, so a destroyed coroutine
            // frame is not resumed even if its completion was already queued. The handle is
            // cleared before resuming, because the coroutine may destroy the awaiter while it
            // runs.
            if (!transfer->abandoned && transfer->continuation)
                std::exchange(transfer->continuation, {}).resume();
        });
    }

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _toAdd;
    std::vector<std::shared_ptr<Transfer>> _toCancel;
    bool _stop = false;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> _active; // worker only
    std::thread _worker;
};

// Refuses header text that would split its line: a value taken from an answer (a token) must not
// be able to add headers of its own to a request.
void CheckHeaders(Transfer const& transfer)
{
    auto const& request = transfer.request;
    std::optional<std::string> unsafe = FindUnsafeHeader(request.Headers);
    // The content's type is stored outside request.Headers but also becomes a header line in
    // Configure, so it needs its own check.
    if (!unsafe && request.Content && !Text::IsSafeHeaderText(request.Content->ContentType()))
        unsafe = "Content-Type";
    if (unsafe)
        throw HttpRequestException(transfer.uri, "preparing the request", "header '" + *unsafe + "' holds a line break or NUL");
}

void Configure(Transfer& transfer)
{
    CheckHeaders(transfer);
    CURL* easy = curl_easy_init();
    if (!easy)
        throw HttpRequestException(transfer.uri, "preparing the request", "libcurl could not create a transfer");
    // Stored before anything below can throw, so the Transfer's destructor frees it.
    transfer.easy = easy;
    auto& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.uri.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // Keeps libcurl from using signals, which are process-wide and unsuitable for a transfer on a
    // worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // HTTP/2 is negotiated for https only; plain http stays on 1.1.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Redirects come back as they are: the servers' REST answers never redirect, and the identity
    // service's redirects lead to the app's own scheme, which only the caller understands.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

    auto const& method = request.Method;
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // Other methods also send their body through POSTFIELDS, which by itself would make the
        // request a POST. For PUT, CUSTOMREQUEST replaces just the method word.
        if (method == "POST")
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        auto const* bytes = request.Content ? &request.Content->Bytes() : nullptr;
        // libcurl keeps this pointer without copying, so the bytes must stay in the Transfer's
        // request. The explicit size lets a body contain NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bytes ? bytes->data() : "");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes ? bytes->size() : 0));
    }

    auto append = [&](std::string const& line) {
        // On failure curl_slist_append returns null and leaves the old list intact, so
        // transfer.headers is replaced only on success and the destructor can still free it.
        if (auto* list = curl_slist_append(transfer.headers, line.c_str()))
            transfer.headers = list;
        else
            throw HttpRequestException(transfer.uri, "preparing the request", "out of memory for headers");
    };
    for (auto const& entry : request.Headers.Entries()) {
        // Several values share one line: "a" and "b" become "a, b".
        std::string value;
        for (std::size_t i = 0; i < entry.Values.size(); ++i)
            value += (i ? ", " : "") + entry.Values[i];
        // libcurl sends a header without a value only in the "Name;" form.
        append(value.empty() ? entry.Name + ";" : entry.Name + ": " + value);
    }
    // A Content-Type set explicitly among the request headers wins over the content's own.
    if (request.Content && !request.Content->ContentType().empty() && !request.Headers.Contains("Content-Type"))
        append("Content-Type: " + request.Content->ContentType());
    else if (!request.Content && method != "GET" && method != "HEAD")
        append("Content-Type:"); // no body, so no type (libcurl would add a form type)
    // A name with nothing after the colon removes libcurl's own header. Without this, larger
    // bodies could be held back waiting for a "100 Continue".
    append("Expect:");
    // Set after the last append, since the list has no head until the first one; libcurl keeps the
    // pointer and does not copy the list.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
}

} // namespace

TransferAwaiter::TransferAwaiter(HttpRequestMessage request, CancellationToken token)
    : _transfer(std::make_shared<Transfer>())
    , _token(std::move(token))
{
    // Copied before the request is moved from on the next line.
    _transfer->uri = request.RequestUri;
    _transfer->request = std::move(request);
    // Comes last because libcurl receives pointers into the Transfer, whose contents must already
    // be in their final place. A failure throws from this constructor, before anything is queued.
    Configure(*_transfer);
}

TransferAwaiter::~TransferAwaiter()
{
    // True only while the coroutine is suspended: before that there is no continuation, and after
    // completion it has been cleared.
    if (_transfer && _transfer->continuation && !_transfer->completed) {
        _transfer->abandoned = true;
        CurlEngine::Instance().Cancel(_transfer);
    }
}

void TransferAwaiter::await_suspend(std::coroutine_handle<> continuation)
{
    _transfer->continuation = continuation;
    CurlEngine::Instance().Start(_transfer);
    // Registered after Start, because a token that is already cancelled runs the callback at once
    // and its cancel must not be queued ahead of the start. The callback holds the Transfer, not
    // the awaiter.
    _registration = _token.Register([transfer = _transfer] { CurlEngine::Instance().Cancel(transfer); });
}

HttpResponseMessage TransferAwaiter::await_resume()
{
    // Unregisters first, so a later Cancel on the token does not queue a finished transfer.
    _registration = {};
    auto& transfer = *_transfer;
    // Checked before the result, which is still CURLE_OK for a cancelled transfer.
    if (transfer.cancelled)
        throw OperationCanceledException();
    // Covers transport failures only. An answer with status 404 is CURLE_OK and is returned as a
    // normal response.
    if (transfer.result != CURLE_OK) {
        std::string cause = curl_easy_strerror(transfer.result);
        if (transfer.errorBuffer[0])
            cause += std::string(" (") + transfer.errorBuffer + ")";
        throw HttpRequestException(transfer.uri, StepOf(transfer.result), cause);
    }
    transfer.response.Content = HttpContent(std::move(transfer.body), transfer.response.Headers.GetFirst("Content-Type").value_or(""));
    return std::move(transfer.response);
}

} // namespace Platform::Net::Detail
