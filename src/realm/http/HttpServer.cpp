// HttpServer: Boost.Beast listener and keep-alive sessions on a pool of Asio worker threads.
#include <utility>

#include "realm/http/HttpServer.h"
#include "realm/http/UpgradeContext.h"
#include "realm/http/UrlCodec.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <atomic>
#include <chrono>
#include <map>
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

std::string_view View(beast::string_view text) { return { text.data(), text.size() }; }

HttpRequest ToRequest(BeastRequest const& source)
{
    HttpRequest request;
    request.method = std::string(source.method_string());
    request.target = std::string(source.target());
    std::string_view target = View(source.target());
    size_t question = target.find('?');
    std::string_view rawPath = target.substr(0, question);
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    // A path with a broken escape stays as sent; it will not match any route.
    request.path = UrlCodec::Decode(rawPath, false).value_or(std::string(rawPath));
    for (auto const& field : source)
        request.headers.emplace_back(LowerCase(View(field.name_string())), std::string(field.value()));
    request.body = source.body();
    return request;
}

BeastResponse ToBeast(HttpResponse&& source, unsigned version, bool keepAlive)
{
    BeastResponse response { static_cast<http::status>(source.status), version };
    for (auto& [name, value] : source.headers)
        response.set(name, value);
    response.body() = std::move(source.body);
    response.keep_alive(keepAlive);
    response.prepare_payload();
    return response;
}

// One connection: read a request, answer it, repeat while the client keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, IRequestHandler& handler, UpgradeMap const& upgrades,
        HttpServerOptions const& options)
        : _stream(std::move(socket))
        , _handler(handler)
        , _upgrades(upgrades)
        , _options(options)
    {
    }

    void Run() { asio::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->Read(); }); }

private:
    void Read()
    {
        _parser.emplace();
        _parser->body_limit(_options.bodyLimit);
        _parser->header_limit(16 * 1024);
        // Idle keep-alive connections and slow senders are dropped after this long.
        _stream.expires_after(std::chrono::seconds(_options.idleTimeoutSeconds));
        http::async_read(_stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec)
    {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted
            || ec == asio::error::connection_reset || ec == asio::error::eof)
            return Close();
        if (ec == http::error::body_limit)
            return Answer(_handler.Reject(413, "request body too large"), 11, false);
        if (ec)
            return Answer(_handler.Reject(400, "malformed request"), 11, false);

        BeastRequest beastRequest = _parser->release();
        if (beast::websocket::is_upgrade(beastRequest)) {
            std::string path(beastRequest.target().substr(0, beastRequest.target().find('?')));
            auto found = _upgrades.find(path);
            if (found != _upgrades.end()) {
                _stream.expires_never();
                HttpRequest request = ToRequest(beastRequest);
                auto context = std::unique_ptr<UpgradeContext>(new UpgradeContext {
                    std::move(_stream), std::move(beastRequest), std::move(_buffer), std::move(request) });
                found->second(std::move(context));
                return;
            }
        }
        bool keepAlive = beastRequest.keep_alive();
        unsigned version = beastRequest.version();
        HttpResponse response;
        try {
            response = _handler.Handle(ToRequest(beastRequest));
        } catch (std::exception const& e) {
            response = _handler.Reject(500, e.what());
        }
        Answer(std::move(response), version, keepAlive);
    }

    void Answer(HttpResponse&& response, unsigned version, bool keepAlive)
    {
        _response = std::make_shared<BeastResponse>(ToBeast(std::move(response), version, keepAlive));
        _stream.expires_after(std::chrono::seconds(_options.idleTimeoutSeconds));
        http::async_write(_stream, *_response,
            [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                if (ec || !keepAlive)
                    return self->Close();
                self->_response.reset();
                self->Read();
            });
    }

    void Close()
    {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::shared_ptr<BeastResponse> _response;
    IRequestHandler& _handler;
    UpgradeMap const& _upgrades;
    HttpServerOptions const& _options;
};

} // namespace

struct HttpServer::State {
    State(IRequestHandler& handler, HttpServerOptions options)
        : handler(handler)
        , options(std::move(options))
        , io(this->options.threads)
        , acceptor(asio::make_strand(io))
    {
    }

    void Accept()
    {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open())
                return;
            if (!ec) {
                socket.set_option(tcp::no_delay(true), ec);
                std::make_shared<Session>(std::move(socket), handler, upgrades, options)->Run();
            }
            Accept();
        });
    }

    IRequestHandler& handler;
    HttpServerOptions options;
    UpgradeMap upgrades;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::vector<std::thread> workers;
    std::atomic<std::uint16_t> port { 0 };
    bool started = false;
};

HttpServer::HttpServer(IRequestHandler& handler, HttpServerOptions options)
    : _state(std::make_unique<State>(handler, std::move(options)))
{
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::AddUpgradeHandler(std::string path, UpgradeHandler handler)
{
    if (_state->started)
        throw std::logic_error("HttpServer: upgrade handlers are added before Start");
    _state->upgrades[std::move(path)] = std::move(handler);
}

void HttpServer::Start()
{
    State& s = *_state;
    beast::error_code ec;
    auto address = asio::ip::make_address(s.options.address, ec);
    if (ec)
        throw std::runtime_error("HttpServer: resolve " + s.options.address + ": " + ec.message());
    tcp::endpoint endpoint { address, s.options.port };
    s.acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        s.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        s.acceptor.bind(endpoint, ec);
    if (ec)
        throw std::runtime_error("HttpServer: bind " + s.options.address + ":" + std::to_string(s.options.port) + ": " + ec.message());
    s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("HttpServer: listen: " + ec.message());
    s.port = s.acceptor.local_endpoint().port();
    s.started = true;
    s.Accept();
    for (int i = 0; i < std::max(1, s.options.threads); ++i)
        s.workers.emplace_back([&s] { s.io.run(); });
}

void HttpServer::Stop()
{
    State& s = *_state;
    if (!s.started)
        return;
    s.started = false;
    asio::post(s.acceptor.get_executor(), [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
    });
    s.io.stop();
    for (auto& worker : s.workers)
        worker.join();
    s.workers.clear();
}

std::uint16_t HttpServer::Port() const { return _state->port; }

} // namespace Realm::Http
