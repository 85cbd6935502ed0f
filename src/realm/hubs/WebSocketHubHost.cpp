// WebSocketHubHost: the Beast WebSocket under a hub connection (accept, read loop, write queue, close).
#include "realm/hubs/WebSocketHubHost.h"

#include "realm/http/UpgradeContext.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace Realm::Hubs {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// Everything below runs on the stream's strand; Send and Close hop onto it first.
class Socket final : public IHubTransport, public std::enable_shared_from_this<Socket> {
public:
    explicit Socket(beast::tcp_stream stream)
        : _ws(std::move(stream))
    {
    }

    // The socket must already be owned by a shared_ptr, because every handler keeps it alive
    // through shared_from_this. The connection is stored first so that even a failed handshake can
    // tell it that the transport is gone.
    void Accept(http::request<http::string_body> request, std::shared_ptr<HubConnection> connection)
    {
        _connection = std::move(connection);
        // Thirty seconds limit the opening and the closing handshake. There is no idle limit and
        // no keep-alive ping, so the stream itself does not end a quiet connection.
        _ws.set_option(websocket::stream_base::timeout { std::chrono::seconds(30), websocket::stream_base::none(), false });
        // A message above 2,097,152 bytes fails the read, which ends the connection through Gone.
        _ws.read_message_max(2 * 1024 * 1024);
        _ws.binary(true);
        _ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec)
                return self->Gone(ec, "websocket upgrade");
            // Frames sent during the handshake have been waiting in the queue, since Flush does
            // nothing until this flag is set; the Flush below starts them.
            self->_accepted = true;
            self->Read();
            self->Flush();
        });
    }

    void Send(std::vector<std::uint8_t> frame) override
    {
        asio::dispatch(_ws.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
            if (self->_closing || self->_gone)
                return;
            self->_queue.push_back(std::move(frame));
            self->Flush();
        });
    }

    void Close() override
    {
        // Close only raises a flag. Frames queued earlier still go out, later ones are dropped by
        // Send, and Flush starts the closing handshake once the queue is empty.
        asio::dispatch(_ws.get_executor(), [self = shared_from_this()] {
            self->_closing = true;
            self->Flush();
        });
    }

private:
    void Read()
    {
        _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->Gone(ec, "websocket read");
            const auto data = self->_buffer.cdata();
            // The bytes are a view into the buffer that ends with the consume below, so Receive
            // must be done with them when it returns.
            self->_connection->Receive({ static_cast<const std::uint8_t*>(data.data()), data.size() });
            // Without this the next message would be appended to the one just handled.
            self->_buffer.consume(self->_buffer.size());
            self->Read();
        });
    }

    void Flush()
    {
        // Beast allows one write at a time. With two Sends in a row the first starts writing and
        // the second only joins the queue; the first one's completion pops its frame and calls
        // Flush for the second.
        if (!_accepted || _writing || _gone)
            return;
        if (!_queue.empty()) {
            _writing = true;
            // The write reads straight from the front frame. Adding to the back of a deque does
            // not move its elements, so the frame stays in place until the completion pops it.
            _ws.async_write(asio::buffer(_queue.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->_writing = false;
                self->_queue.pop_front();
                if (ec)
                    return self->Gone(ec, "websocket write");
                self->Flush();
            });
            return;
        }
        if (_closing && !_closeSent) {
            _closeSent = true;
            _ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->Gone(); });
        }
    }

    // A peer that closes or vanishes is ordinary; anything else is logged with its cause.
    static bool Ordinary(const beast::error_code& ec)
    {
        return !ec || ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::operation_aborted
            || ec == asio::error::connection_reset || ec == asio::error::broken_pipe || ec == beast::error::timeout;
    }

    // Common end of a failed accept, read or write and of a finished close. Several of these can
    // arrive for one socket; the first one counts, so TransportClosed runs once.
    void Gone(const beast::error_code& ec = {}, const char* what = "")
    {
        if (_gone)
            return;
        // Set before TransportClosed, so a Send or Close made from within it writes nothing.
        _gone = true;
        if (_connection && !Ordinary(ec))
            _connection->Log().Error(_connection->Id(), what, ec.message());
        // The queue stays: a write in flight still owns its front frame until it completes.
        if (_connection)
            _connection->TransportClosed();
        _connection.reset(); // breaks the connection ↔ socket cycle
        beast::error_code ignored;
        // Closing the TCP socket makes operations still pending complete with an error, and their
        // handlers then let go of this object.
        beast::get_lowest_layer(_ws).socket().close(ignored);
    }

    websocket::stream<beast::tcp_stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<std::vector<std::uint8_t>> _queue;
    std::shared_ptr<HubConnection> _connection;
    bool _accepted = false;
    bool _writing = false;
    bool _closing = false;
    bool _closeSent = false;
    bool _gone = false;
};

void Refuse(std::unique_ptr<Http::UpgradeContext> context)
{
    // The context moves into shared ownership because the write outlives this call; the completion
    // handler holds both the stream and the response until then.
    auto owned = std::make_shared<Http::UpgradeContext>(std::move(*context));
    auto response = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
    response->set(http::field::content_type, "text/plain");
    response->set(http::field::www_authenticate, "Bearer");
    response->body() = "Unauthorized";
    response->keep_alive(false);
    response->prepare_payload();
    http::async_write(owned->stream, *response, [owned, response](beast::error_code, std::size_t) {
        beast::error_code ignored;
        owned->stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    });
}

} // namespace

void WebSocketHubHost::Start(std::unique_ptr<Http::UpgradeContext> context, IHub& hub, const IClock& clock, HubConnectionOptions options,
    const HubLog& log, const HubAuthorizer& authorize, const std::function<void(std::shared_ptr<HubConnection>)>& opened)
{
    // The decision comes before the upgrade, while the peer can still be answered with a plain
    // HTTP response.
    std::optional<std::string> principal = authorize(context->request);
    if (!principal)
        return Refuse(std::move(context));
    auto socket = std::make_shared<Socket>(std::move(context->stream));
    auto connection = std::make_shared<HubConnection>(socket, hub, clock, options, std::move(*principal), log);
    opened(connection);
    socket->Accept(std::move(context->beastRequest), std::move(connection));
}

} // namespace Realm::Hubs
