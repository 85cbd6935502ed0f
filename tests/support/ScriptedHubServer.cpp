// ScriptedHubServer: Beast WebSocket server on one I/O thread, driven by asio coroutines.
#include <utility>

#include "support/ScriptedHubServer.h"

#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace TestSupport {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Platform::Net::HandshakeProtocol;
using Platform::Net::HubFrameReader;
using Platform::Net::MessagePackHubProtocol;

// One entry of a peer's write queue. With close set, WriteLoop sends a WebSocket close and ignores
// the other two fields; otherwise the bytes go out as one message, text or binary according to the
// flag.
struct Outgoing {
    std::vector<std::uint8_t> bytes;
    bool text = false;
    bool close = false;
};

// State of one live connection, shared by its Serve coroutine, its write loop and posted handlers,
// so it lasts as long as one of them holds it. Its fields are touched on the I/O thread only,
// which is why they need no lock.
struct Peer {
    // Empty until the upgrade request has been read, and for good when the upgrade is refused;
    // Drop checks for that.
    std::optional<websocket::stream<beast::tcp_stream>> ws;
    std::deque<Outgoing> queue;
    // True while a WriteLoop runs for this peer. A Beast stream allows one write at a time, so
    // Enqueue must not start a second loop.
    bool writing = false;
};

std::string Lower(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Two threads meet here. The mutex guards the records, the peer list and the scripted settings;
// what is inside a Peer belongs to the I/O thread and is reached from the test through net::post.
struct ScriptedHubServer::Impl {
    // Declared before the acceptor, which is built from it.
    net::io_context ioc;
    // Port 0 lets the system pick a free port, which Url and BaseUrl read back. The acceptor
    // already listens once it is constructed, so a client may connect before the thread has
    // started.
    tcp::acceptor acceptor { ioc, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0) };
    std::thread thread;

    mutable std::mutex mutex;
    // Grows together with peers under one lock and never shrinks, so an index names the same
    // connection in both for the server's lifetime.
    std::vector<Connection> records;
    std::vector<std::shared_ptr<Peer>> peers;
    int refuseStatus = 0;
    std::string handshakeError;
    bool ignoreHandshakes = false;
    std::vector<std::uint8_t> afterHandshake;
    std::vector<std::vector<std::uint8_t>> framesAfterHandshake;
    InvocationScript script;

    // Returns fn's result by value, so no reference to guarded data outlives the lock. The mutex
    // is not recursive: fn must not call anything that locks it again.
    template<typename Fn> auto Locked(Fn fn)
    {
        std::lock_guard lock(mutex);
        return fn();
    }

    // I/O thread only.
    void Enqueue(std::shared_ptr<Peer> const& peer, Outgoing outgoing)
    {
        // A running loop looks at the queue again after each write, so it picks this entry up. It
        // does not suspend between finding the queue empty and clearing the flag, so no entry is
        // stranded.
        peer->queue.push_back(std::move(outgoing));
        if (!peer->writing) {
            peer->writing = true;
            net::co_spawn(ioc, WriteLoop(peer), net::detached);
        }
    }

    // The pointer is taken by value so that the coroutine owns a share of the peer across its
    // suspensions.
    net::awaitable<void> WriteLoop(std::shared_ptr<Peer> peer)
    {
        try {
            while (!peer->queue.empty()) {
                // Moved into the coroutine before writing: async_write only refers to the bytes,
                // and they must stay put until it completes while Enqueue may change the queue.
                auto outgoing = std::move(peer->queue.front());
                peer->queue.pop_front();
                if (outgoing.close) {
                    co_await peer->ws->async_close(websocket::close_code::normal, net::use_awaitable);
                    continue;
                }
                peer->ws->text(outgoing.text);
                co_await peer->ws->async_write(net::buffer(outgoing.bytes), net::use_awaitable);
            }
        } catch (std::exception const&) {
            // After a failed write the remaining entries cannot be delivered either, so they are
            // dropped.
            peer->queue.clear();
        }
        peer->writing = false;
    }

    // Each connection gets a coroutine of its own, so one that stalls does not keep the next from
    // being accepted.
    net::awaitable<void> Accept()
    {
        for (;;) {
            auto socket = co_await acceptor.async_accept(net::use_awaitable);
            net::co_spawn(ioc, Serve(std::move(socket)), net::detached);
        }
    }

    // Takes a connection through its whole life: upgrade request, refusal or WebSocket accept,
    // SignalR handshake, then the message loop. That loop has no exit of its own; a close or a
    // broken connection makes the read throw, so the catch is also the ordinary end.
    net::awaitable<void> Serve(tcp::socket socket)
    {
        auto peer = std::make_shared<Peer>();
        std::size_t index = 0;
        try {
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            co_await http::async_read(socket, buffer, request, net::use_awaitable);

            Connection record;
            record.target = std::string(request.target());
            // When a header is repeated, the last value replaces the earlier ones.
            for (auto const& field : request)
                record.headers[Lower(std::string(field.name_string()))] = std::string(field.value());
            int status = 0;
            // Registering and reading the refusal status under one lock gives the connection its
            // number before it is answered, so a refused one is visible to the test too.
            Locked([&] {
                index = records.size();
                records.push_back(record);
                peers.push_back(peer);
                status = refuseStatus;
                return 0;
            });
            if (status != 0) {
                http::response<http::string_body> response { static_cast<http::status>(status), request.version() };
                response.body() = "refused by script";
                // Sets Content-Length from the body, so it has to follow the assignment of the
                // body.
                response.prepare_payload();
                co_await http::async_write(socket, response, net::use_awaitable);
                socket.shutdown(tcp::socket::shutdown_both);
                MarkClosed(index);
                co_return;
            }

            peer->ws.emplace(std::move(socket));
            // The request was already read from the socket above, so it is passed in; without it
            // Beast would wait for another one.
            co_await peer->ws->async_accept(request, net::use_awaitable);

            beast::flat_buffer frame;
            co_await peer->ws->async_read(frame, net::use_awaitable);
            std::string const handshake = beast::buffers_to_string(frame.data());
            frame.consume(frame.size());
            std::string error;
            bool ignore = false;
            std::vector<std::uint8_t> extra;
            std::vector<std::vector<std::uint8_t>> frames;
            // The settings are copied out because the lock must not be held across a co_await.
            // Later changes to them do not affect this connection.
            Locked([&] {
                records[index].handshake = handshake;
                error = handshakeError;
                ignore = ignoreHandshakes;
                extra = afterHandshake;
                frames = framesAfterHandshake;
                return 0;
            });
            if (!ignore) {
                // The close is queued behind the error response, so the client can read the reason
                // before the connection ends.
                if (!error.empty()) {
                    auto const text = HandshakeProtocol::WriteResponse(error);
                    Enqueue(peer, { std::vector<std::uint8_t>(text.begin(), text.end()), true, false });
                    Enqueue(peer, { {}, false, true });
                } else {
                    auto const text = HandshakeProtocol::WriteResponse();
                    std::vector<std::uint8_t> bytes(text.begin(), text.end());
                    bytes.insert(bytes.end(), extra.begin(), extra.end());
                    // With extra bytes the response and the extra share one binary message, since
                    // a text message must be valid UTF-8; without them the response goes out as
                    // text.
                    Enqueue(peer, { std::move(bytes), extra.empty(), false });
                    for (auto& next : frames)
                        Enqueue(peer, { std::move(next), false, false });
                    // Set after the response and the scripted frames are queued, so a frame that a
                    // test sends once it sees this flag lands behind them.
                    Locked([&] { return records[index].handshaken = true; });
                }
            }

            // Lives across reads because hub messages need not line up with WebSocket messages;
            // the inner loop takes out as many as are complete.
            HubFrameReader reader;
            for (;;) {
                co_await peer->ws->async_read(frame, net::use_awaitable);
                auto const data = frame.data();
                auto const* begin = static_cast<std::uint8_t const*>(data.data());
                reader.Append(std::span<std::uint8_t const>(begin, data.size()));
                frame.consume(frame.size());
                while (auto payload = reader.Next()) {
                    auto message = MessagePackHubProtocol::Parse(*payload);
                    // The script is copied and then called outside the lock, so it may itself use
                    // methods that lock, such as ReceivedCount, which already includes this
                    // message. It runs on the I/O thread: while it blocks, all connections wait.
                    InvocationScript current;
                    Locked([&] {
                        records[index].received.push_back(message);
                        current = script;
                        return 0;
                    });
                    if (auto const* invocation = std::get_if<Platform::Net::InvocationMessage>(&message); invocation && current) {
                        if (auto reply = current(*invocation))
                            Enqueue(peer, { MessagePackHubProtocol::Write(*reply), false, false });
                    }
                }
            }
        } catch (std::exception const&) {
            MarkClosed(index);
        }
    }

    void MarkClosed(std::size_t index)
    {
        Locked([&] {
            if (index < records.size())
                records[index].closed = true;
            return 0;
        });
    }

    // Throws on the calling test's thread when the connection does not exist, before anything is
    // posted.
    std::shared_ptr<Peer> PeerAt(std::size_t index)
    {
        return Locked([&] {
            if (index >= peers.size())
                throw std::out_of_range("no connection " + std::to_string(index));
            return peers[index];
        });
    }
};

ScriptedHubServer::ScriptedHubServer()
    : _impl(std::make_unique<Impl>())
{
    // Spawned before the thread starts, because run() returns at once when the context has no
    // work.
    net::co_spawn(_impl->ioc, _impl->Accept(), net::detached);
    _impl->thread = std::thread([impl = _impl.get()] { impl->ioc.run(); });
}

ScriptedHubServer::~ScriptedHubServer()
{
    // Stopping makes run() return without waiting for open connections. The join must come before
    // Impl is destroyed, since the thread uses it through a raw pointer.
    _impl->ioc.stop();
    _impl->thread.join();
}

std::string ScriptedHubServer::Url(std::string const& path) const
{
    return "ws://127.0.0.1:" + std::to_string(_impl->acceptor.local_endpoint().port()) + path;
}

std::string ScriptedHubServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_impl->acceptor.local_endpoint().port());
}

void ScriptedHubServer::RefuseUpgrades(int status)
{
    _impl->Locked([&] { return _impl->refuseStatus = status; });
}

void ScriptedHubServer::RefuseHandshakes(std::string error)
{
    // The comma makes the lambda return an int instead of a copy of the string just stored.
    _impl->Locked([&] { return _impl->handshakeError = std::move(error), 0; });
}

void ScriptedHubServer::IgnoreHandshakes(bool ignore)
{
    _impl->Locked([&] { return _impl->ignoreHandshakes = ignore; });
}

void ScriptedHubServer::FollowHandshakeWith(std::vector<std::uint8_t> bytes)
{
    _impl->Locked([&] { return _impl->afterHandshake = std::move(bytes), 0; });
}

void ScriptedHubServer::SendAfterHandshake(std::vector<std::vector<std::uint8_t>> frames)
{
    _impl->Locked([&] { return _impl->framesAfterHandshake = std::move(frames), 0; });
}

// Serve looks the script up for each message, so a new one also takes effect on connections that
// are already open.
void ScriptedHubServer::OnInvocation(InvocationScript script)
{
    _impl->Locked([&] { return _impl->script = std::move(script), 0; });
}

std::size_t ScriptedHubServer::ConnectionCount() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->records.size();
}

// Returns a copy, so the test can inspect it while the I/O thread goes on recording; an unknown
// index throws.
ScriptedHubServer::Connection ScriptedHubServer::Snapshot(std::size_t connection) const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->records.at(connection);
}

// Gives 0 for a connection that has not arrived yet, so a test can poll it from the start.
std::size_t ScriptedHubServer::ReceivedCount(std::size_t connection) const
{
    std::lock_guard lock(_impl->mutex);
    return connection < _impl->records.size() ? _impl->records[connection].received.size() : 0;
}

void ScriptedHubServer::SendFrame(std::size_t connection, std::vector<std::uint8_t> frame)
{
    auto peer = _impl->PeerAt(connection);
    // Posted because the queue belongs to the I/O thread; the call returns before the frame is
    // written.
    net::post(_impl->ioc, [impl = _impl.get(), peer, frame = std::move(frame)]() mutable {
        impl->Enqueue(peer, { std::move(frame), false, false });
    });
}

void ScriptedHubServer::Send(std::size_t connection, Platform::Net::HubMessage const& message)
{
    SendFrame(connection, MessagePackHubProtocol::Write(message));
}

// Goes through the write queue, so frames queued earlier are written first.
void ScriptedHubServer::Close(std::size_t connection)
{
    auto peer = _impl->PeerAt(connection);
    net::post(_impl->ioc, [impl = _impl.get(), peer] { impl->Enqueue(peer, { {}, false, true }); });
}

// Bypasses the write queue: messages still waiting are lost and no WebSocket close is sent. The
// pending read in Serve then fails.
void ScriptedHubServer::Drop(std::size_t connection)
{
    auto peer = _impl->PeerAt(connection);
    net::post(_impl->ioc, [peer] {
        if (peer->ws) {
            // With an error code, closing reports failure here instead of throwing out of the
            // handler into run().
            beast::error_code ignored;
            beast::get_lowest_layer(*peer->ws).socket().close(ignored);
        }
    });
}

} // namespace TestSupport
