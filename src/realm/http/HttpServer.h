// HttpServer: the realm's HTTP/1.1 front (keep-alive, a pool of worker threads, WebSocket hand-off).
#pragma once

#include "realm/http/IRequestHandler.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Realm::Http {

struct UpgradeContext; // realm/http/UpgradeContext.h, the only header that pulls in Beast

// Receives a connection that asked to become a WebSocket on a registered path. It owns the
// stream from then on; the call happens on a worker thread of the front and must not block.
using UpgradeHandler = std::function<void(std::unique_ptr<UpgradeContext> context)>;

struct HttpServerOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0; // 0 picks a free one
    int threads = 2;
    std::size_t bodyLimit = 64 * 1024;
    int idleTimeoutSeconds = 60;
    // Open connections at most (a WebSocket handed over leaves the count). 0: the open-file limit
    // less a reserve for the database, logs and hubs. A connection arriving at the cap closes the
    // one idle the longest; with none idle, the newcomer is closed.
    int maxConnections = 0;
};

// Lifetime: Start binds and runs the workers; Stop (or the destructor) closes the listener,
// drops every open connection and joins the workers. The handler must outlive the server.
// Upgrade handlers are registered before Start. When the process runs out of file descriptors,
// accepting pauses (closing the longest-idle connection, retrying with growing delays) and
// resumes as soon as a connection closes.
class HttpServer {
public:
    HttpServer(IRequestHandler& handler, HttpServerOptions options);
    ~HttpServer();
    HttpServer(HttpServer const&) = delete;
    HttpServer& operator=(HttpServer const&) = delete;

    void AddUpgradeHandler(std::string path, UpgradeHandler handler);
    // Throws std::runtime_error naming the step ("resolve", "bind", "listen") that failed.
    void Start();
    void Stop();
    std::uint16_t Port() const;
    // The cap in force (maxConnections, or the one derived from the open-file limit).
    int ConnectionCap() const;
    // Connections open now, counted by the front.
    int OpenConnections() const;

    static int DefaultConnectionCap();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Realm::Http
