// HttpServer: Boost.Beast listener and keep-alive sessions on a pool of Asio worker threads.
#include <utility>

#include "realm/http/HttpServer.h"
#include "realm/http/UpgradeContext.h"
#include "realm/http/UrlCodec.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Realm::Http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

using BeastRequest = http::request<http::string_body>;
using BeastResponse = http::response<http::string_body>;
using UpgradeMap = std::map<std::string, UpgradeHandler, std::less<>>;

// Accepts TCP connections and runs each as a Session that reads a request, passes it to the
// handler, writes the answer and reads again. Worker threads share one io_context; each session
// has its own strand and the accept loop another. A WebSocket upgrade on a registered path moves
// the stream out of its session into an UpgradeContext. Sessions enter and leave the
// ConnectionTable's idle list, from which the acceptor evicts the longest idle when the cap is
// reached or descriptors run out. Upgrade handlers are registered before Start because sessions
// read that map without a lock.
std::string_view View(beast::string_view text)
{
    return { text.data(), text.size() };
}

HttpRequest ToRequest(BeastRequest const& source, std::string const& remoteAddress)
{
    HttpRequest request;
    request.remoteAddress = remoteAddress;
    request.method = std::string(source.method_string());
    request.target = std::string(source.target());
    std::string_view target = View(source.target());
    size_t question = target.find('?');
    // Without a "?" question is npos and the whole target is the path. "/a%20b?x=1" gives the path
    // "/a b" and the query "x=1".
    std::string_view rawPath = target.substr(0, question);
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    // A path with a broken escape stays as sent; it will not match any route.
    request.path = UrlCodec::Decode(rawPath, false).value_or(std::string(rawPath));
    // Lowering names here is what lets HttpRequest::Header compare exactly. Repeated headers stay
    // separate entries.
    for (auto const& field : source)
        request.headers.emplace_back(LowerCase(View(field.name_string())), std::string(field.value()));
    request.body = source.body();
    return request;
}

BeastResponse ToBeast(HttpResponse&& source, unsigned version, bool keepAlive)
{
    BeastResponse response { static_cast<http::status>(source.status), version };
    // set replaces a field of the same name, so the last of any duplicates wins.
    for (auto& [name, value] : source.headers)
        response.set(name, value);
    response.body() = std::move(source.body);
    response.keep_alive(keepAlive);
    // Derives Content-Length from the body, so it has to follow the body's assignment.
    response.prepare_payload();
    return response;
}

// Declared ahead because the table stores pointers to sessions; TakeLongestIdle is defined after
// Session, whose full type it needs.
class Session;

// The open connections: how many, and the idle ones in the order they fell idle, so the front can
// close the one idle the longest. Sessions report from their strands; the acceptor asks from its own.
class ConnectionTable {
public:
    // The weak handle does not keep a session alive; the raw pointer still reaches its slot when
    // the handle can no longer be locked.
    struct Entry {
        Session* session;
        std::weak_ptr<Session> handle;
    };
    using Position = std::list<Entry>::iterator;
    // position means something only while idle is true. List iterators survive changes to other
    // entries, so a session can remove itself without a search.
    struct Slot {
        Position position;
        bool idle = false;
    };

    explicit ConnectionTable(std::function<void()> onClosed)
        : _onClosed(std::move(onClosed))
    {
    }

    int Open() const { return _open.load(); }
    void Opened() { ++_open; }
    void Closed(Slot& slot)
    {
        {
            std::lock_guard lock(_mutex);
            Forget(slot);
        }
        --_open;
        // Called after the lock is released and the count lowered, so the callback already sees
        // the lower count.
        _onClosed();
    }
    void Idle(Slot& slot, Session* session, std::weak_ptr<Session> handle)
    {
        std::lock_guard lock(_mutex);
        // Removing any earlier entry first keeps a session on the list at most once; adding at the
        // end keeps the longest idle at the front.
        Forget(slot);
        slot.position = _idle.insert(_idle.end(), Entry { session, std::move(handle) });
        slot.idle = true;
    }
    void Busy(Slot& slot)
    {
        std::lock_guard lock(_mutex);
        Forget(slot);
    }
    // The session idle the longest, taken off the list; null when none is idle (or it is ending).
    std::shared_ptr<Session> TakeLongestIdle();

private:
    // The caller holds _mutex, which is not recursive. Does nothing to the list for a slot that is
    // not on it.
    void Forget(Slot& slot)
    {
        if (slot.idle)
            _idle.erase(slot.position);
        slot.idle = false;
    }

    std::function<void()> _onClosed;
    std::atomic<int> _open { 0 };
    std::mutex _mutex;
    std::list<Entry> _idle;
};

// One connection: read a request, answer it, repeat while the client keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(
        tcp::socket socket, IRequestHandler& handler, UpgradeMap const& upgrades, HttpServerOptions const& options, ConnectionTable& table)
        : _stream(std::move(socket))
        , _handler(handler)
        , _upgrades(upgrades)
        , _options(options)
        , _table(table)
    {
        // The peer may already be gone, so the error is taken as a code and the address stays
        // empty.
        beast::error_code ec;
        auto remote = _stream.socket().remote_endpoint(ec);
        if (!ec)
            _remoteAddress = remote.address().to_string();
        _table.Opened();
    }

    // Pending operations hold the session through their handlers' shared_ptr. Once a handler
    // starts no further operation, the last reference goes and the session is uncounted here.
    ~Session() { _table.Closed(_slot); }

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void Run()
    {
        asio::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->Read(); });
    }

    // Called by the acceptor at the cap: closes the connection unless a request came in meanwhile.
    void Evict()
    {
        asio::dispatch(_stream.get_executor(), [self = shared_from_this()] {
            // _waiting changes only on this strand, so the test settles the race with OnRead: a
            // session that already has its request is left alone and rejoins the idle list at its
            // next Read.
            if (!self->_waiting)
                return;
            beast::error_code ignored;
            self->_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            // Closing makes the pending read complete with an error, which lets go of the session.
            self->_stream.socket().close(ignored);
        });
    }

    ConnectionTable::Slot& Slot() { return _slot; }

private:
    void Read()
    {
        // A parser serves one message, so each request gets a new one. _buffer is kept, since it
        // may already hold the start of the next request.
        _parser.emplace();
        _parser->body_limit(_options.bodyLimit);
        _parser->header_limit(16 * 1024);
        // Idle keep-alive connections and slow senders are dropped after this long.
        _stream.expires_after(std::chrono::seconds(_options.idleTimeoutSeconds));
        // Stays true while a request is still arriving, so a slow sender can be evicted like an
        // idle connection.
        _waiting = true;
        _table.Idle(_slot, this, weak_from_this());
        http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec)
    {
        _waiting = false;
        _table.Busy(_slot);
        // The peer is gone, the time ran out or the session was evicted, so there is nobody to
        // answer.
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted
            || ec == asio::error::connection_reset || ec == asio::error::eof || ec == asio::error::bad_descriptor)
            return Close();
        // 11 stands for HTTP/1.1. The rest of the request is unread, so the connection cannot be
        // reused after this answer or the next two.
        if (ec == http::error::body_limit)
            return Answer(_handler.Reject(413, "request body too large"), 11, false);
        if (ec == http::error::header_limit)
            return Answer(_handler.Reject(431, "request header fields too large"), 11, false);
        if (ec)
            return Answer(_handler.Reject(400, "malformed request"), 11, false);

        BeastRequest beastRequest = _parser->release();
        if (beast::websocket::is_upgrade(beastRequest)) {
            // Compared as sent, undecoded and without the query: "/hub?id=7" looks up "/hub". An
            // unregistered path falls through to the ordinary handler.
            std::string path(beastRequest.target().substr(0, beastRequest.target().find('?')));
            auto found = _upgrades.find(path);
            if (found != _upgrades.end()) {
                // Otherwise the idle timeout would still apply to the stream after it is handed
                // over.
                _stream.expires_never();
                // Must precede the move of beastRequest below. The buffer goes along too, as it
                // may hold bytes read past the request.
                HttpRequest request = ToRequest(beastRequest, _remoteAddress);
                auto context = std::unique_ptr<UpgradeContext>(
                    new UpgradeContext { std::move(_stream), std::move(beastRequest), std::move(_buffer), std::move(request) });
                found->second(std::move(context));
                // No new operation is started, so the session ends and the upgraded connection no
                // longer counts against the cap.
                return;
            }
        }
        bool keepAlive = beastRequest.keep_alive();
        unsigned version = beastRequest.version();
        HttpResponse response;
        // Handle runs on the worker thread and occupies it until it returns. An exception let
        // through would escape io.run() and end the process.
        try {
            response = _handler.Handle(ToRequest(beastRequest, _remoteAddress));
        } catch (std::exception const& e) {
            response = _handler.Reject(500, e.what());
        }
        Answer(std::move(response), version, keepAlive);
    }

    void Answer(HttpResponse&& response, unsigned version, bool keepAlive)
    {
        // Kept in a member because the message must outlive the asynchronous write.
        _response = std::make_shared<BeastResponse>(ToBeast(std::move(response), version, keepAlive));
        _stream.expires_after(std::chrono::seconds(_options.idleTimeoutSeconds));
        http::async_write(_stream, *_response, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
            if (ec || !keepAlive)
                return self->Close();
            self->_response.reset();
            self->Read();
        });
    }

    void Close()
    {
        beast::error_code ignored;
        // Ends only the sending side, so the client sees the end of the stream; the descriptor is
        // released when the session is destroyed.
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::shared_ptr<BeastResponse> _response;
    IRequestHandler& _handler;
    UpgradeMap const& _upgrades;
    HttpServerOptions const& _options;
    ConnectionTable& _table;
    ConnectionTable::Slot _slot; // guarded by the table's mutex
    std::string _remoteAddress;
    bool _waiting = false; // between a read's start and its completion; on the strand
};

std::shared_ptr<Session> ConnectionTable::TakeLongestIdle()
{
    std::lock_guard lock(_mutex);
    while (!_idle.empty()) {
        Entry entry = _idle.front();
        // Still valid: its destructor would need this lock to leave the list.
        entry.session->Slot().idle = false;
        _idle.pop_front();
        // Fails for a session already being destroyed; the loop then tries the next entry.
        if (auto session = entry.handle.lock())
            return session;
    }
    return nullptr;
}

} // namespace

struct HttpServer::State {
    // The options parameter has been moved from by the time cap and io are set, so they read
    // this->options. Members are initialised in declaration order, so acceptor must stay after io
    // and retry after acceptor.
    State(IRequestHandler& handler, HttpServerOptions options)
        : handler(handler)
        , options(std::move(options))
        , table([this] { OnConnectionClosed(); })
        , cap(this->options.maxConnections > 0 ? this->options.maxConnections : DefaultConnectionCap())
        , io(this->options.threads)
        , acceptor(asio::make_strand(io))
        , retry(acceptor.get_executor())
    {
    }

    void Accept()
    {
        // Each socket gets a new strand, which becomes its session's executor.
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open())
                return;
            // Accepting again at once would most likely fail the same way, so these errors take
            // the delayed path.
            if (ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system
                || ec == asio::error::no_buffer_space || ec == asio::error::no_memory)
                return PauseAccepting();
            backoff = std::chrono::milliseconds(0);
            if (!ec) {
                if (table.Open() >= cap) {
                    auto idle = table.TakeLongestIdle();
                    if (!idle) {
                        beast::error_code ignored;
                        socket.close(ignored); // every slot is busy with a request
                        return Accept();
                    }
                    // Evict only queues the closing, so the count can briefly pass the cap while
                    // the new session starts.
                    idle->Evict();
                }
                socket.set_option(tcp::no_delay(true), ec);
                std::make_shared<Session>(std::move(socket), handler, upgrades, options, table)->Run();
            }
            Accept();
        });
    }

    // Out of descriptors: free one by closing the longest-idle connection, then try again after a
    // growing delay, or at once when a connection closes. Never a busy loop.
    void PauseAccepting()
    {
        if (auto idle = table.TakeLongestIdle())
            idle->Evict();
        // The first failure gives 0 * 2, raised to 10 ms; then 20, 40 and so on up to 640, and
        // 1280 is cut to 1000.
        backoff = std::clamp(backoff * 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
        paused = true;
        retry.expires_after(backoff);
        // The error code is ignored on purpose: a cancelled wait means a connection closed, and
        // accepting resumes at once.
        retry.async_wait([this](beast::error_code) {
            paused = false;
            if (acceptor.is_open())
                Accept();
        });
    }

    void OnConnectionClosed()
    {
        // Also keeps sessions destroyed along with the io_context from posting to it, since Stop
        // has cleared the flag by then.
        if (!started)
            return;
        // paused belongs to the acceptor's strand, while this may run on any session's.
        asio::post(acceptor.get_executor(), [this] {
            if (paused)
                retry.cancel();
        });
    }

    IRequestHandler& handler;
    HttpServerOptions options;
    UpgradeMap upgrades;
    std::atomic<bool> started { false };
    // Before the io_context: sessions still queued in it leave the table when it is destroyed.
    ConnectionTable table;
    int cap;
    asio::io_context io;
    tcp::acceptor acceptor;
    asio::steady_timer retry; // on the acceptor's strand, as are the two below
    bool paused = false;
    std::chrono::milliseconds backoff { 0 };
    std::vector<std::thread> workers;
    std::atomic<std::uint16_t> port { 0 };
};

int HttpServer::DefaultConnectionCap()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 10'000;
    // With 1024 files the reserve is 128 and the cap 896; with 256 it is 64 and the cap 192. With
    // 40 the difference is negative and the cap becomes 16.
    auto const files = static_cast<long long>(limit.rlim_cur);
    // Room for the database's connections and journals, logs, pipes and the hubs' sockets.
    long long const reserve = std::max<long long>(64, files / 8);
    return static_cast<int>(std::clamp<long long>(files - reserve, 16, 100'000));
}

int HttpServer::ConnectionCap() const
{
    return _state->cap;
}
int HttpServer::OpenConnections() const
{
    return _state->table.Open();
}

HttpServer::HttpServer(IRequestHandler& handler, HttpServerOptions options)
    : _state(std::make_unique<State>(handler, std::move(options)))
{
}

HttpServer::~HttpServer()
{
    Stop();
}

void HttpServer::AddUpgradeHandler(std::string path, UpgradeHandler handler)
{
    if (_state->started)
        throw std::logic_error("HttpServer: upgrade handlers are added before Start");
    // A second handler for the same path replaces the first.
    _state->upgrades[std::move(path)] = std::move(handler);
}

void HttpServer::Start()
{
    State& s = *_state;
    beast::error_code ec;
    // Parses numeric addresses only; no name look-up takes place.
    auto address = asio::ip::make_address(s.options.address, ec);
    if (ec)
        throw std::runtime_error("HttpServer: resolve " + s.options.address + ": " + ec.message());
    tcp::endpoint endpoint { address, s.options.port };
    s.acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec still holds the first failure when it
    // is reported.
    if (!ec)
        s.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        s.acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("HttpServer: bind " + s.options.address + ":" + std::to_string(s.options.port) + ": " + ec.message());
    s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("HttpServer: listen: " + ec.message());
    // With port 0 the system picks one, and this is where it becomes known.
    s.port = s.acceptor.local_endpoint().port();
    s.started = true;
    // Queued before the workers start, because io.run() returns at once when there is no work.
    s.Accept();
    for (int i = 0; i < std::max(1, s.options.threads); ++i)
        s.workers.emplace_back([&s] { s.io.run(); });
}

void HttpServer::Stop()
{
    State& s = *_state;
    // Makes a second call, such as the destructor's, do nothing.
    if (!s.started)
        return;
    s.started = false;
    asio::post(s.acceptor.get_executor(), [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
        s.retry.cancel();
    });
    // Makes run() return without waiting for queued handlers, so requests in progress may go
    // unanswered.
    s.io.stop();
    // After the joins no worker touches the State, so it can be destroyed. Stop must not be called
    // from a worker, which cannot join itself.
    for (auto& worker : s.workers)
        worker.join();
    s.workers.clear();
}

std::uint16_t HttpServer::Port() const
{
    // Zero until Start has bound the socket.
    return _state->port;
}

} // namespace Realm::Http
