// The HTTP front: requests reach the handler intact, keep-alive, limits, and the WebSocket hand-off.
#include "realm/TestHttpClient.h"
#include "realm/http/HttpServer.h"
#include "realm/http/UpgradeContext.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

using namespace Realm::Http;

namespace {

class EchoHandler : public IRequestHandler {
public:
    HttpResponse Handle(HttpRequest const& request) override
    {
        ++calls;
        HttpResponse response;
        response.status = request.path == "/missing" ? 404 : 200;
        std::string const* custom = request.Header("x-test");
        response.body = request.method + " " + request.path + " ? " + request.query + " | " + request.body + " | "
            + (custom ? *custom : "-");
        response.SetHeader("content-type", "text/plain");
        return response;
    }
    HttpResponse Reject(int status, std::string const& reason) override
    {
        HttpResponse response;
        response.status = status;
        response.body = "rejected: " + reason;
        return response;
    }
    std::atomic<int> calls { 0 };
};

struct Front : ::testing::Test {
    EchoHandler handler;
    HttpServer server { handler, HttpServerOptions {} };
    TestHttpClient client;
    void SetUp() override { server.Start(); }
    std::string Url(std::string const& target) { return "http://127.0.0.1:" + std::to_string(server.Port()) + target; }
};

} // namespace

TEST_F(Front, PassesMethodDecodedPathQueryHeadersAndBody)
{
    ASSERT_NE(server.Port(), 0);
    auto result = client.Post(Url("/a%20b/c?x=1&y=%2F"), "{\"k\":1}", { "X-Test: yes" });
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "POST /a b/c ? x=1&y=%2F | {\"k\":1} | yes");
    EXPECT_EQ(result.Header("content-type"), "text/plain");
}

TEST_F(Front, KeepsTheConnectionAliveAcrossRequestsAndStatuses)
{
    for (int i = 0; i < 5; ++i) {
        auto result = client.Get(Url(i % 2 ? "/missing" : "/found"));
        EXPECT_EQ(result.status, i % 2 ? 404 : 200);
    }
    EXPECT_EQ(handler.calls, 5);
}

TEST_F(Front, RefusesABodyOverTheLimitWithoutCallingTheHandler)
{
    auto result = client.Post(Url("/big"), std::string(64 * 1024 + 1, 'x'));
    EXPECT_EQ(result.status, 413);
    EXPECT_EQ(handler.calls, 0);
    auto fits = client.Post(Url("/big"), std::string(64 * 1024, 'x'));
    EXPECT_EQ(fits.status, 200);
}

TEST(FrontUpgrade, HandsARegisteredWebSocketPathOverWithItsHeaders)
{
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    using tcp = boost::asio::ip::tcp;

    EchoHandler handler;
    HttpServer server(handler, HttpServerOptions {});
    std::promise<std::string> seenHeader;
    std::mutex keepMutex;
    std::vector<std::shared_ptr<websocket::stream<beast::tcp_stream>>> kept;
    server.AddUpgradeHandler("/hub", [&](std::unique_ptr<UpgradeContext> context) {
        std::string const* token = context->request.Header("x-runeholm-token");
        seenHeader.set_value(token ? *token : "");
        auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(context->stream));
        {
            std::lock_guard lock(keepMutex);
            kept.push_back(ws);
        }
        auto request = std::make_shared<decltype(context->beastRequest)>(std::move(context->beastRequest));
        ws->async_accept(*request, [ws, request](beast::error_code ec) {
            if (ec)
                return;
            auto buffer = std::make_shared<beast::flat_buffer>();
            ws->async_read(*buffer, [ws, buffer](beast::error_code ec, size_t) {
                if (ec)
                    return;
                ws->text(true);
                ws->async_write(buffer->data(), [ws, buffer](beast::error_code, size_t) { });
            });
        });
    });
    server.Start();

    boost::asio::io_context io;
    tcp::resolver resolver(io);
    websocket::stream<tcp::socket> ws(io);
    boost::asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(server.Port())));
    ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set("X-Runeholm-Token", "abc"); }));
    ws.handshake("127.0.0.1", "/hub?id=1");
    ws.write(boost::asio::buffer(std::string("ping")));
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "ping");
    EXPECT_EQ(seenHeader.get_future().get(), "abc");
    EXPECT_EQ(handler.calls, 0);
    ws.next_layer().close();
    server.Stop();
}
