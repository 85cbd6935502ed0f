// The HTTP front: requests reach the handler intact, keep-alive, limits, and the WebSocket hand-off.
#include "realm/TestHttpClient.h"
#include "realm/http/HttpServer.h"
#include "realm/http/UpgradeContext.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <mutex>

using namespace Realm::Http;

namespace {

// Runs a real HttpServer on loopback and talks to it through sockets. The handler echoes what it
// was given, so a test can read from the response how a request arrived, and its counter shows
// whether it was reached at all. The Front tests share a fixture that starts a server for the test
// at hand; the cap tests use RawClient, one bare connection per object, to control which
// connection falls idle and see which one is closed. The upgrade test passes a WebSocket
// connection to a callback that echoes one message.
class EchoHandler : public IRequestHandler {
public:
    HttpResponse Handle(HttpRequest const& request) override
    {
        ++calls;
        HttpResponse response;
        response.status = request.path == "/missing" ? 404 : 200;
        // Asked for in lower case although the client sends X-Test, so the lookup has to work
        // across that difference. A missing header gives a null pointer and shows as "-".
        std::string const* custom = request.Header("x-test");
        response.body
            = request.method + " " + request.path + " ? " + request.query + " | " + request.body + " | " + (custom ? *custom : "-");
        response.SetHeader("content-type", "text/plain");
        response.SetHeader("x-remote", request.remoteAddress);
        return response;
    }
    // Leaves the counter alone, so calls == 0 after a refusal means that Handle was not entered.
    HttpResponse Reject(int status, std::string const& reason) override
    {
        HttpResponse response;
        response.status = status;
        response.body = "rejected: " + reason;
        return response;
    }
    // Atomic, because the server's threads raise it while the test thread reads it.
    std::atomic<int> calls { 0 };
};

struct Front : ::testing::Test {
    // Declared before the server, which refers to it: members are destroyed in reverse order, so
    // the handler outlives the server.
    EchoHandler handler;
    HttpServer server { handler, HttpServerOptions {} };
    TestHttpClient client;
    void SetUp() override { server.Start(); }
    // Valid after SetUp has started the server, since the port is asked from it at the time of the
    // call.
    std::string Url(std::string const& target) { return "http://127.0.0.1:" + std::to_string(server.Port()) + target; }
};

// A blocking loopback client on a bare socket; every read gives up after five seconds, so a front
// that never answers fails the test instead of hanging it.
class RawClient {
public:
    // Does not throw. A failed socket or connect leaves _fd at -1, which Connected reports; the
    // descriptor test uses this to notice that it has run out itself.
    explicit RawClient(std::uint16_t port)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_fd < 0)
            return;
        timeval timeout { 5, 0 };
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(_fd);
            // Marks the descriptor as gone, so the destructor does not close a number that may by
            // then belong to another socket.
            _fd = -1;
        }
    }
    ~RawClient()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    // The object owns its descriptor; a copy would close it a second time.
    RawClient(RawClient const&) = delete;
    RawClient& operator=(RawClient const&) = delete;

    bool Connected() const { return _fd >= 0; }
    // One keep-alive GET; the status line of the answer, or "" when the connection ended first.
    std::string Get(std::string const& path)
    {
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: test\r\n\r\n";
        // MSG_NOSIGNAL turns a send on a closed connection into an error return. Without it
        // SIGPIPE would end the whole test process.
        if (::send(_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return "";
        std::string answer;
        char chunk[4096];
        while (true) {
            size_t end = answer.find("\r\n\r\n");
            if (end != std::string::npos) {
                // Reads on until the body is complete, so that no bytes are left over for the next
                // Get or for ClosedByPeer. With the blank line at offset 80 and a length of 20, it
                // waits for 80 + 4 + 20 = 104 bytes. The 16 skips "Content-Length: "; without that
                // header the body counts as empty.
                size_t length = answer.find("Content-Length: ");
                size_t body = length == std::string::npos ? 0 : std::stoul(answer.substr(length + 16));
                if (answer.size() >= end + 4 + body)
                    return answer.substr(0, answer.find("\r\n"));
            }
            ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return "";
            answer.append(chunk, static_cast<size_t>(n));
        }
    }
    // True when the front closed this connection (within the read time-out).
    bool ClosedByPeer()
    {
        char byte = 0;
        // Earlier answers must have been read in full, or a leftover byte would arrive here and
        // look like an open connection. A read that times out also returns false.
        ssize_t n = ::recv(_fd, &byte, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

private:
    int _fd = -1;
};

// The open-file limit that leaves exactly `free` descriptor numbers unused below it.
rlim_t LimitLeaving(int free)
{
    std::vector<int> open;
    if (DIR* dir = opendir("/proc/self/fd")) {
        int const own = dirfd(dir);
        // The directory stream's own descriptor is skipped, as it is closed before the limit is
        // used.
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
                open.push_back(std::atoi(entry->d_name));
        closedir(dir);
    }
    rlim_t limit = 0;
    // New descriptors take the lowest free number, and the limit is one above the highest number
    // allowed. With 0, 1, 2 and 5 open and free = 2, the loop counts 3 and 4 and returns 5.
    while (free > 0) {
        if (std::find(open.begin(), open.end(), static_cast<int>(limit)) == open.end())
            --free;
        ++limit;
    }
    return limit;
}

} // namespace

TEST_F(Front, PassesMethodDecodedPathQueryHeadersAndBody)
{
    ASSERT_NE(server.Port(), 0);
    auto result = client.Post(Url("/a%20b/c?x=1&y=%2F"), "{\"k\":1}", { "X-Test: yes" });
    EXPECT_EQ(result.status, 200);
    // The path arrives decoded, %20 as a space, while the query keeps its %2F for the handler to
    // decode.
    EXPECT_EQ(result.body, "POST /a b/c ? x=1&y=%2F | {\"k\":1} | yes");
    EXPECT_EQ(result.Header("content-type"), "text/plain");
}

TEST_F(Front, KeepsTheConnectionAliveAcrossRequestsAndStatuses)
{
    for (int i = 0; i < 5; ++i) {
        auto result = client.Get(Url(i % 2 ? "/missing" : "/found"));
        EXPECT_EQ(result.status, i % 2 ? 404 : 200);
    }
    // Three 200s and two 404s: an error status does not keep the later requests from being
    // handled.
    EXPECT_EQ(handler.calls, 5);
}

TEST_F(Front, RefusesABodyOverTheLimitWithoutCallingTheHandler)
{
    // One byte over 64 KiB is refused and exactly 64 KiB passes below, which pins the limit from
    // both sides. The same client is used again after the refusal.
    auto result = client.Post(Url("/big"), std::string(64 * 1024 + 1, 'x'));
    EXPECT_EQ(result.status, 413);
    EXPECT_EQ(handler.calls, 0);
    auto fits = client.Post(Url("/big"), std::string(64 * 1024, 'x'));
    EXPECT_EQ(fits.status, 200);
}

TEST_F(Front, RefusesOversizedHeadersWith431WithoutCallingTheHandler)
{
    auto result = client.Get(Url("/big"), { "X-Big: " + std::string(17 * 1024, 'a') });
    EXPECT_EQ(result.status, 431);
    EXPECT_EQ(handler.calls, 0);
    EXPECT_EQ(client.Get(Url("/small"), { "X-Big: " + std::string(8 * 1024, 'a') }).status, 200);
}

TEST_F(Front, TellsTheHandlerTheClientsAddress)
{
    TestHttpClient elsewhere("127.0.0.2");
    EXPECT_EQ(elsewhere.Get(Url("/")).Header("x-remote"), "127.0.0.2");
    EXPECT_EQ(client.Get(Url("/")).Header("x-remote"), "127.0.0.1");
}

TEST(FrontCap, ANewConnectionAtTheCapClosesTheOneIdleTheLongest)
{
    EchoHandler handler;
    HttpServerOptions options;
    options.maxConnections = 3;
    HttpServer server(handler, options);
    server.Start();
    EXPECT_EQ(server.ConnectionCap(), 3);
    RawClient oldest(server.Port());
    RawClient second(server.Port());
    RawClient third(server.Port());
    // Asked once and before the others, which then get two rounds, so this connection has been
    // idle the longest by the time the newcomer arrives.
    ASSERT_EQ(oldest.Get("/a"), "HTTP/1.1 200 OK");
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(second.Get("/b"), "HTTP/1.1 200 OK");
        ASSERT_EQ(third.Get("/c"), "HTTP/1.1 200 OK");
    }

    RawClient newcomer(server.Port());
    EXPECT_EQ(newcomer.Get("/d"), "HTTP/1.1 200 OK") << "answered at the cap";
    // Checked after the newcomer's answer, when room must already have been made. The requests
    // below show that the other two were spared and that three connections fit.
    EXPECT_TRUE(oldest.ClosedByPeer()) << "the longest-idle connection made room";
    EXPECT_EQ(second.Get("/b"), "HTTP/1.1 200 OK");
    EXPECT_EQ(third.Get("/c"), "HTTP/1.1 200 OK");
    EXPECT_EQ(newcomer.Get("/d"), "HTTP/1.1 200 OK");
}

TEST(FrontCap, OutOfFileDescriptorsItMakesRoomAndRecoversInsteadOfSpinning)
{
    EchoHandler handler;
    HttpServerOptions options;
    options.maxConnections = 100'000; // far above the limit: the descriptors run out first
    HttpServer server(handler, options);
    server.Start();
    // Twenty connections' worth of descriptors (each takes one here and one in the front) and one
    // more, so the twenty-first client gets a socket and the front none.
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    // Worked out after Start, so descriptors the server already holds count as open. Only the soft
    // limit is lowered; the hard limit stays, which lets the process raise it again later.
    tight.rlim_cur = LimitLeaving(41);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);

    std::vector<std::unique_ptr<RawClient>> clients;
    // The front can reuse a descriptor it frees, but the clients kept here hold on to theirs, even
    // those whose connection was closed. So this side runs out in the end, and 100 is just a stop
    // in case the limit has no effect.
    while (clients.size() < 100) {
        auto next = std::make_unique<RawClient>(server.Port());
        if (!next->Connected())
            break; // this side is out of descriptors too
        std::string status = next->Get("/");
        ASSERT_EQ(status, "HTTP/1.1 200 OK") << "connection " << clients.size() << " was not answered";
        clients.push_back(std::move(next));
    }
    ASSERT_GT(clients.size(), 5u);
    ASSERT_LT(clients.size(), 100u) << "the limit was never reached";
    // The first client sent its one request before the others, so it is the longest idle.
    EXPECT_TRUE(clients.front()->ClosedByPeer()) << "the longest-idle connection gave its descriptor up";

    // Both steps come before the last request: the clients give their descriptors back, then the
    // old limit returns.
    clients.clear();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    TestHttpClient after;
    EXPECT_EQ(after.Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/").status, 200) << "serving again";
}

TEST(FrontUpgrade, HandsARegisteredWebSocketPathOverWithItsHeaders)
{
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    using tcp = boost::asio::ip::tcp;

    EchoHandler handler;
    HttpServer server(handler, HttpServerOptions {});
    // set_value may be called once per promise, which fits the single connection made below.
    std::promise<std::string> seenHeader;
    std::mutex keepMutex;
    // Holds the streams beyond the callbacks. Otherwise the last finished operation would drop the
    // final reference and close the connection.
    std::vector<std::shared_ptr<websocket::stream<beast::tcp_stream>>> kept;
    server.AddUpgradeHandler("/hub", [&](std::unique_ptr<UpgradeContext> context) {
        std::string const* token = context->request.Header("x-runeholm-token");
        seenHeader.set_value(token ? *token : "");
        auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(context->stream));
        {
            std::lock_guard lock(keepMutex);
            kept.push_back(ws);
        }
        // The context ends with this callback, while async_accept needs the request until it
        // completes. The shared pointer captured by the completion handler keeps it alive; ws and
        // the buffer are held the same way.
        auto request = std::make_shared<decltype(context->beastRequest)>(std::move(context->beastRequest));
        ws->async_accept(*request, [ws, request](beast::error_code ec) {
            if (ec)
                return;
            auto buffer = std::make_shared<beast::flat_buffer>();
            ws->async_read(*buffer, [ws, buffer](beast::error_code ec, size_t) {
                if (ec)
                    return;
                ws->text(true);
                ws->async_write(buffer->data(), [ws, buffer](beast::error_code, size_t) {});
            });
        });
    });
    server.Start();

    boost::asio::io_context io;
    tcp::resolver resolver(io);
    websocket::stream<tcp::socket> ws(io);
    boost::asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(server.Port())));
    // Must be set before the handshake, because the decorator adds the header to the upgrade
    // request itself.
    ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) { request.set("X-Runeholm-Token", "abc"); }));
    // The handler is registered for "/hub" alone, so the query must not take part in matching the
    // path.
    ws.handshake("127.0.0.1", "/hub?id=1");
    ws.write(boost::asio::buffer(std::string("ping")));
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "ping");
    // Waits until the callback on the server's side has supplied the value.
    EXPECT_EQ(seenHeader.get_future().get(), "abc");
    EXPECT_EQ(handler.calls, 0);
    ws.next_layer().close();
    // Stopped explicitly, because the callback refers to the promise, the mutex and the list,
    // which are declared after the server and so would be destroyed before it.
    server.Stop();
}
