// TestHubClient: synchronous Beast WebSocket, hub handshake, length-prefixed messages.
#include "TestHubClient.h"

#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <stdexcept>
#include <sys/socket.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using namespace Platform::Net;

namespace {

// A blocking WebSocket client with which tests talk to a hub. Its constructor connects, upgrades
// and completes the hub handshake, so a client that exists is ready for use. Received bytes go
// into a frame reader held in the state, from which Next takes messages one at a time, reading
// from the socket when none is complete. NextEvent and WaitClosed are loops over Next and discard
// what they pass over, so tests must wait for messages in the order they arrive. UpgradeStatus
// stands apart and uses its own socket.
void LimitReads(asio::ip::tcp::socket& socket)
{
    timeval limit { 5, 0 };
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

} // namespace

// The stream is built from io, so io must stay declared above it and is destroyed after it.
struct TestHubClient::State {
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> ws { io };
    HubFrameReader reader;
    std::deque<HubMessage> pending;
    bool closed = false;
};

TestHubClient::TestHubClient(std::uint16_t port, const std::string& path, const TestHeaders& headers)
    : _state(std::make_unique<State>())
{
    auto& ws = _state->ws;
    ws.next_layer().connect({ asio::ip::make_address("127.0.0.1"), port });
    LimitReads(ws.next_layer());
    // Must be set before the handshake, as it adds the headers to the upgrade request. They carry
    // the tokens.
    ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
        for (const auto& [name, value] : headers)
            request.set(name, value);
    }));
    ws.handshake("127.0.0.1:" + std::to_string(port), path);
    // Applies to the messages written from here on. Hub messages are binary, and the handshake
    // request, though text, goes out the same way.
    ws.binary(true);
    const std::string hello = HandshakeProtocol::WriteRequest();
    ws.write(asio::buffer(hello));
    beast::flat_buffer buffer;
    ws.read(buffer);
    const auto data = buffer.cdata();
    std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()), data.size());
    std::size_t consumed = 0;
    auto answer = HandshakeProtocol::TryParseResponse(bytes, consumed);
    if (!answer || answer->error)
        throw std::runtime_error("handshake refused");
    // The server may send its first hub messages along with the handshake answer. What follows the
    // answer goes to the reader, or an early Init or AbortConnection would be lost.
    _state->reader.Append(bytes.subspan(consumed));
}

TestHubClient::~TestHubClient()
{
    beast::error_code ignored;
    // Drops the TCP connection without a WebSocket close. The error goes into a variable because a
    // destructor must not throw.
    _state->ws.next_layer().close(ignored);
}

int TestHubClient::UpgradeStatus(std::uint16_t port, const std::string& path, const TestHeaders& headers)
{
    // By hand: Beast's client handshake keeps the answer to itself when it is a refusal.
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({ asio::ip::make_address("127.0.0.1"), port });
    LimitReads(socket);
    // 11 stands for HTTP/1.1, which a WebSocket upgrade needs.
    http::request<http::empty_body> request(http::verb::get, path, 11);
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    // A fixed key will do, since the server's accept value is not checked here.
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    request.set(http::field::sec_websocket_version, "13");
    for (const auto& [name, value] : headers)
        request.set(name, value);
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response_parser<http::empty_body> parser;
    parser.skip(true); // a 101 has no body to wait for
    // Stops after the header, which is all the status needs.
    http::read_header(socket, buffer, parser);
    return static_cast<int>(parser.get().result_int());
}

void TestHubClient::Invoke(std::optional<std::string> id, const std::string& target, MsgpackValue::List args)
{
    SendRaw(MessagePackHubProtocol::Write(InvocationMessage { {}, std::move(id), target, std::move(args), {} }));
}

// Sends the bytes unchanged as one message, so tests can also send frames that are malformed.
void TestHubClient::SendRaw(const std::vector<std::uint8_t>& bytes)
{
    _state->ws.write(asio::buffer(bytes));
}

std::optional<HubMessage> TestHubClient::Next()
{
    for (;;) {
        // Buffered messages come before the closed check, so those received ahead of the close are
        // still handed out. Pings are dropped, since their timing would make tests unsteady.
        while (auto payload = _state->reader.Next()) {
            HubMessage message = MessagePackHubProtocol::Parse(*payload);
            if (!std::holds_alternative<PingMessage>(message))
                return message;
        }
        if (_state->closed)
            return std::nullopt;
        beast::flat_buffer buffer;
        beast::error_code ec;
        _state->ws.read(buffer, ec);
        // A proper close, a plain end of stream and a reset all count as closed. Other errors
        // throw.
        if (ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::connection_reset) {
            _state->closed = true;
            continue;
        }
        if (ec)
            throw std::runtime_error("read: " + ec.message());
        const auto data = buffer.cdata();
        // One read may bring several messages or part of one. The reader keeps the remainder until
        // the next read.
        _state->reader.Append({ static_cast<const std::uint8_t*>(data.data()), data.size() });
    }
}

// Returns the first argument of the next invocation of this target. Completions and other events
// on the way are lost, and an invocation without arguments makes at(0) throw.
MsgpackValue TestHubClient::NextEvent(const std::string& target)
{
    for (;;) {
        auto message = Next();
        if (!message)
            throw std::runtime_error("closed while waiting for " + target);
        if (auto* invocation = std::get_if<InvocationMessage>(&*message); invocation && invocation->target == target)
            return invocation->arguments.at(0);
    }
}

// Blocks until the server closes, throwing away unread messages, so events of interest must be
// read first.
bool TestHubClient::WaitClosed()
{
    while (Next()) { }
    return _state->closed;
}
