// BeastWebSocket: resolve, connect, TLS, upgrade, then one reader and one writer on the I/O thread.
#include <utility>

#include "platform/net/websocket/BeastWebSocket.h"

#include "platform/net/websocket/WebSocketUrl.h"
#include "platform/text/HeaderLine.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>
#include <type_traits>

namespace Platform::Net {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

// What the main thread knows of the connection. Touched on the main thread only.
struct MainSide {
    explicit MainSide(Async::MainThreadDispatcher& dispatcher)
        : dispatcher(dispatcher)
    {
    }
    Async::MainThreadDispatcher& dispatcher;
    IWebSocket::Callbacks callbacks;
    // Cleared by Abort, by the destructor and by the final report. It is tested when a posted
    // callback runs, not when it is queued, so callbacks already waiting in the dispatcher are
    // dropped too.
    bool alive = true;
};

// Carries a result from the I/O thread to the main thread. The posted closure shares ownership of
// the main-side state, so it can still test alive after the socket object is gone.
template<typename Fn> void PostToMain(std::shared_ptr<MainSide> const& main, Fn fn)
{
    main->dispatcher.Post([main, fn = std::move(fn)]() mutable {
        if (main->alive)
            fn(*main);
    });
}

// Hides the stream type, so that Impl can hold a plain or a TLS session through one pointer.
class SessionBase {
public:
    virtual ~SessionBase() = default;
    // All of these run on the I/O thread.
    virtual void Start() = 0;
    virtual void Send(std::vector<std::uint8_t> data, bool text) = 0;
    virtual void Close() = 0;
    virtual void Abort() = 0;
};

// One connection, run as a chain of asynchronous steps: Start, SecureChannel, Upgrade, then the
// ReadNext loop beside WriteNext. Each pending step captures a shared pointer to the session,
// which keeps the buffers it uses alive until its handler has run. The flags need no lock because
// once started the session is touched on the single I/O thread only.
template<typename Stream> class Session final : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool Secure = !std::is_same_v<Stream, beast::tcp_stream>;

    // The extra arguments go to the stream's constructor after the io_context: none for plain TCP,
    // the ssl::context for TLS.
    template<typename... StreamArgs>
    Session(net::io_context& ioc, WebSocketUrl url, WebSocketHeaders headers, std::size_t maxMessageSize, std::shared_ptr<MainSide> main,
        StreamArgs&... streamArgs)
        : _resolver(ioc)
        , _ws(ioc, streamArgs...)
        , _url(std::move(url))
        , _headers(std::move(headers))
        , _maxMessageSize(maxMessageSize)
        , _main(std::move(main))
    {
    }

    void Start() override
    {
        auto self = this->shared_from_this();
        _resolver.async_resolve(_url.host, _url.port, [self](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec)
                return self->Fail("resolve", ec);
            // The hub layer keeps its own connect time-out on the game clock; this one only
            // stops a dead peer from holding the socket forever.
            beast::get_lowest_layer(self->_ws).expires_after(std::chrono::seconds(60));
            // Tries the resolved endpoints in turn under the one deadline set above. That deadline
            // stays in force through the TLS handshake, until Upgrade lifts it.
            beast::get_lowest_layer(self->_ws).async_connect(results, [self](beast::error_code ec, tcp::endpoint const&) {
                if (ec)
                    return self->Fail("connect", ec);
                self->SecureChannel();
            });
        });
    }

    void Send(std::vector<std::uint8_t> data, bool text) override
    {
        if (_finished || _closeRequested)
            return;
        // Messages sent before the upgrade completes wait here, and Upgrade starts the writer.
        // While a write is running, appending is enough: its completion handler picks up the next
        // entry.
        _queue.emplace_back(std::move(data), text);
        if (_opened && !_writing)
            WriteNext();
    }

    void Close() override
    {
        if (_finished)
            return;
        _closeRequested = true;
        // Before the upgrade there is no WebSocket to close politely, so the socket is cut. Abort
        // itself reports nothing; Finish makes the caller's onOpen receive the "closed before the
        // upgrade" error.
        if (!_opened) {
            Abort();
            Finish(std::nullopt);
            return;
        }
        // With a write in progress the close waits: WriteNext sends it once the queue is empty, so
        // messages accepted before Close go out first.
        if (!_writing)
            SendClose();
    }

    // Cancels the lookup and closes the socket, which makes pending operations complete with an
    // error. The non-throwing overload is used because the socket may not be open yet, or no
    // longer.
    void Abort() override
    {
        _finished = true;
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
    }

private:
    void SecureChannel()
    {
        // Must be a compile-time branch: the plain stream has no TLS layer, so this code would not
        // compile for it.
        if constexpr (Secure) {
            auto& tls = _ws.next_layer();
            beast::error_code ec;
            net::ip::make_address(_url.host, ec);
            bool const isAddress = !ec;
            if (!isAddress && !SSL_set_tlsext_host_name(tls.native_handle(), _url.host.c_str()))
                return Fail("tls", beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()));
            tls.set_verify_mode(ssl::verify_peer);
            // Chain verification alone would accept a valid certificate issued for another host;
            // this also requires it to match the host being dialled.
            tls.set_verify_callback(ssl::host_name_verification(_url.host));
            auto self = this->shared_from_this();
            tls.async_handshake(ssl::stream_base::client, [self](beast::error_code ec) {
                if (ec)
                    return self->Fail("tls", ec);
                self->Upgrade();
            });
        } else {
            Upgrade();
        }
    }

    void Upgrade()
    {
        // The WebSocket stream runs its own timers from here on. Left in place, the 60-second TCP
        // deadline would cut off a healthy connection.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // set replaces a field of the same name, so a User-Agent among the caller's headers
        // overrides the default, and of two entries with the same name the later one wins.
        _ws.set_option(websocket::stream_base::decorator([headers = _headers](websocket::request_type& request) {
            request.set(http::field::user_agent, "Runeholm");
            for (auto const& [name, value] : headers)
                request.set(name, value);
        }));
        // A longer incoming message makes the read fail, which ends the connection through Fail.
        _ws.read_message_max(_maxMessageSize);
        auto self = this->shared_from_this();
        _ws.async_handshake(_response, _url.HostHeader(), _url.target, [self](beast::error_code ec) {
            if (ec) {
                // The server replied in HTTP but refused to switch protocols. The status is
                // reported in place of the generic error, for example "the server answered 401
                // Unauthorized".
                if (ec == websocket::error::upgrade_declined)
                    return self->Finish(WebSocketError("upgrade",
                        "the server answered " + std::to_string(self->_response.result_int()) + " "
                            + std::string(self->_response.reason())));
                return self->Fail("upgrade", ec);
            }
            // From here on Finish reports the end through onClose instead of onOpen.
            self->_opened = true;
            PostToMain(self->_main, [](MainSide& main) {
                if (main.callbacks.onOpen)
                    main.callbacks.onOpen(std::nullopt);
            });
            // Started after onOpen has been posted, so the main thread's queue holds the opening
            // ahead of the first message.
            self->ReadNext();
            if (self->_closeRequested)
                self->SendClose();
            else if (!self->_queue.empty())
                self->WriteNext();
        });
    }

    void ReadNext()
    {
        auto self = this->shared_from_this();
        _ws.async_read(_buffer, [self](beast::error_code ec, std::size_t) {
            if (ec) {
                if (ec == websocket::error::closed)
                    return self->Finish(std::nullopt);
                return self->Fail("read", ec);
            }
            // A flat_buffer keeps its content in one contiguous block, so the whole message can be
            // copied from a single pointer.
            auto const bytes = self->_buffer.data();
            auto const* begin = static_cast<std::uint8_t const*>(bytes.data());
            std::vector<std::uint8_t> data(begin, begin + bytes.size());
            // Without this the next read would append to the old bytes and deliver both messages
            // as one.
            self->_buffer.consume(self->_buffer.size());
            PostToMain(self->_main, [data = std::move(data), text = self->_ws.got_text()](MainSide& main) mutable {
                if (main.callbacks.onMessage)
                    main.callbacks.onMessage(std::move(data), text);
            });
            self->ReadNext();
        });
    }

    // Sends the front of the queue and calls itself on completion, so one write is outstanding at
    // a time, as Beast requires. With three queued messages it writes, pops and repeats three
    // times; the fourth call finds the queue empty, clears _writing and sends a close if one was
    // requested.
    void WriteNext()
    {
        if (_finished)
            return;
        if (_queue.empty()) {
            _writing = false;
            if (_closeRequested)
                SendClose();
            return;
        }
        _writing = true;
        _ws.binary(!_queue.front().second);
        auto self = this->shared_from_this();
        // The write reads straight from the queued vector, so the entry is popped only on
        // completion. Appending to a deque meanwhile does not move its existing elements.
        _ws.async_write(net::buffer(_queue.front().first), [self](beast::error_code ec, std::size_t) {
            if (ec)
                return self->Fail("write", ec);
            self->_queue.pop_front();
            self->WriteNext();
        });
    }

    // Called only when no write is running. The _closing flag keeps the close handshake from being
    // started twice.
    void SendClose()
    {
        if (_closing || _finished)
            return;
        _closing = true;
        auto self = this->shared_from_this();
        _ws.async_close(websocket::close_code::normal, [self](beast::error_code ec) {
            if (ec && ec != net::error::operation_aborted)
                return self->Fail("close", ec);
            self->Finish(std::nullopt);
        });
    }

    void Fail(char const* step, beast::error_code ec)
    {
        // A close we asked for may surface as a read error once the socket is gone.
        if (_closing && (ec == net::error::operation_aborted || ec == net::error::eof))
            return Finish(std::nullopt);
        Finish(WebSocketError(step, ec.message()));
    }

    // The single exit for success and failure. A closing connection can end in both the read
    // handler and the close handler; _reported lets the first one through and ignores the rest.
    void Finish(std::optional<WebSocketError> error)
    {
        if (_reported)
            return;
        _reported = true;
        bool const opened = _opened;
        // Closing the socket also ends the other operation still pending, such as the read after a
        // failed write.
        if (error) {
            _finished = true;
            beast::error_code ignored;
            beast::get_lowest_layer(_ws).socket().close(ignored);
        }
        PostToMain(_main, [opened, error = std::move(error)](MainSide& main) {
            auto callbacks = main.callbacks;
            // Cleared before the callback runs, so nothing queued behind this final report is
            // delivered.
            main.alive = false;
            if (!opened) {
                if (callbacks.onOpen)
                    callbacks.onOpen(error ? *error : WebSocketError("connect", "closed before the upgrade"));
            } else if (callbacks.onClose) {
                callbacks.onClose(error);
            }
        });
    }

    tcp::resolver _resolver;
    websocket::stream<Stream> _ws;
    beast::flat_buffer _buffer;
    websocket::response_type _response;
    WebSocketUrl _url;
    WebSocketHeaders _headers;
    std::size_t _maxMessageSize;
    std::shared_ptr<MainSide> _main;
    // Payload and whether it is text. While _writing is set, the front entry is the one being
    // sent.
    std::deque<std::pair<std::vector<std::uint8_t>, bool>> _queue;
    bool _opened = false;
    bool _writing = false;
    // Set as soon as Close is called and refuses further sends; _closing is set later, when the
    // close handshake actually starts.
    bool _closeRequested = false;
    bool _closing = false;
    bool _finished = false;
    bool _reported = false;
};

} // namespace

struct BeastWebSocket::Impl {
    Impl(BeastWebSocketOptions options, Async::MainThreadDispatcher& dispatcher)
        : options(std::move(options))
        , dispatcher(dispatcher)
        , guard(net::make_work_guard(ioc))
    {
    }

    // Posts to the one I/O thread, which runs the calls in the order they were made. Without a
    // session, before Open or after it failed early, the call is silently dropped.
    template<typename Fn> void OnIo(Fn fn)
    {
        if (session)
            net::post(ioc, [session = session, fn = std::move(fn)]() mutable { fn(*session); });
    }

    BeastWebSocketOptions options;
    Async::MainThreadDispatcher& dispatcher;
    net::io_context ioc;
    // Keeps run() from returning when no operation is pending, so the thread lasts until the
    // destructor stops the context.
    net::executor_work_guard<net::io_context::executor_type> guard;
    std::optional<ssl::context> tls;
    // Also marks that Open has been called.
    std::shared_ptr<MainSide> main;
    std::shared_ptr<SessionBase> session;
    std::thread thread;
};

BeastWebSocket::BeastWebSocket(BeastWebSocketOptions options, Async::MainThreadDispatcher& dispatcher)
    : _impl(std::make_unique<Impl>(std::move(options), dispatcher))
{
}

// Silences callbacks first, then aborts the session on its own thread and waits for that thread to
// end. The join is what makes it valid for the posted closure and the thread to refer to members
// of Impl.
BeastWebSocket::~BeastWebSocket()
{
    if (_impl->main)
        _impl->main->alive = false;
    if (_impl->thread.joinable()) {
        auto& ioc = _impl->ioc;
        net::post(ioc, [session = _impl->session, &ioc] {
            if (session)
                session->Abort();
            ioc.stop();
        });
        _impl->thread.join();
    }
    _impl->session.reset();
}

namespace {

// A CR, LF or NUL would end the header line early and let the rest (of a token, say) pass for
// headers of its own. The error names the header, never its value.
void CheckHeaders(WebSocketHeaders const& headers)
{
    for (auto const& [name, value] : headers)
        if (!Text::IsSafeHeaderText(name) || !Text::IsSafeHeaderText(value))
            throw WebSocketError("header", "'" + Text::ShowLineBreaks(name) + "' holds a line break or NUL");
}

} // namespace

// Can be used once per object, even if the first attempt failed. Bad headers, a bad address or a
// TLS setup error are not thrown to the caller but arrive later through onOpen, like a network
// failure.
void BeastWebSocket::Open(std::string url, WebSocketHeaders headers, Callbacks callbacks)
{
    if (_impl->main)
        throw std::logic_error("BeastWebSocket::Open called twice");
    _impl->main = std::make_shared<MainSide>(_impl->dispatcher);
    _impl->main->callbacks = std::move(callbacks);

    WebSocketUrl parsed;
    try {
        CheckHeaders(headers);
        parsed = WebSocketUrl::Parse(url);
        if (parsed.secure) {
            _impl->tls.emplace(ssl::context::tls_client);
            _impl->tls->set_default_verify_paths();
            _impl->tls->set_verify_mode(ssl::verify_peer);
            // Added to the system's default certificates, not used in place of them.
            if (!_impl->options.extraCertificatesPem.empty())
                _impl->tls->add_certificate_authority(net::buffer(_impl->options.extraCertificatesPem));
        }
    } catch (WebSocketError const& error) {
        PostToMain(_impl->main, [error](MainSide& main) {
            // Has to happen inside the posted call: clearing alive before posting would make
            // PostToMain discard the error itself.
            main.alive = false;
            if (main.callbacks.onOpen)
                main.callbacks.onOpen(error);
        });
        return;
    } catch (std::exception const& error) {
        PostToMain(_impl->main, [cause = std::string(error.what())](MainSide& main) {
            main.alive = false;
            if (main.callbacks.onOpen)
                main.callbacks.onOpen(WebSocketError("tls", cause));
        });
        return;
    }

    auto const maxSize = _impl->options.maxMessageSize;
    if (parsed.secure)
        _impl->session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            _impl->ioc, std::move(parsed), std::move(headers), maxSize, _impl->main, *_impl->tls);
    else
        _impl->session
            = std::make_shared<Session<beast::tcp_stream>>(_impl->ioc, std::move(parsed), std::move(headers), maxSize, _impl->main);
    // Queued before the thread exists, so starting the session is the first work run() finds.
    _impl->OnIo([](SessionBase& session) { session.Start(); });
    _impl->thread = std::thread([this] { _impl->ioc.run(); });
}

void BeastWebSocket::Send(std::vector<std::uint8_t> data, bool text)
{
    _impl->OnIo([data = std::move(data), text](SessionBase& session) mutable { session.Send(std::move(data), text); });
}

void BeastWebSocket::Close()
{
    _impl->OnIo([](SessionBase& session) { session.Close(); });
}

// Unlike Close, this ends without a report: alive is cleared at once on the main thread, so
// neither onClose nor messages already queued reach the caller.
void BeastWebSocket::Abort()
{
    if (_impl->main)
        _impl->main->alive = false;
    _impl->OnIo([](SessionBase& session) { session.Abort(); });
}

} // namespace Platform::Net
