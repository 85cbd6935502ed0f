// LoopbackHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 for the web view tests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tests {

// Accepts loopback connections on one background thread, parses the request, records it, asks the
// handler for a reply, sends that and closes the connection. Connections are served one after
// another, so a slow handler holds up the next client. The constructor is listening before it
// returns, and the destructor wakes the thread and joins it. The recorded requests are guarded by
// a mutex because tests read them from another thread.
struct HttpExchange {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

// What a handler fills in. Serve adds Content-Length and Connection itself, so a handler need not
// list them.
struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// One request per connection; the handler runs on the server's thread, so tests read what it
// recorded through Requests(), which locks.
class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(HttpExchange const&)>;

    explicit LoopbackHttpServer(Handler handler) : _handler(std::move(handler))
    {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves the port at 0, which lets the system choose a free one;
        // getsockname reads the choice back for Url().
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_socket, 16) != 0)
            throw std::runtime_error("loopback server: bind");
        socklen_t length = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started in the constructor's body, when all members exist, although the mutex and the
        // request list are declared after the thread.
        _thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer()
    {
        // The flag is set before the shutdown, which makes a blocked accept fail and lets Serve
        // return. The join must come before the members Serve uses are destroyed.
        _stopping = true;
        shutdown(_socket, SHUT_RDWR);
        close(_socket);
        _thread.join();
    }

    std::string Url(std::string const& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    std::vector<HttpExchange> Requests() const
    {
        std::lock_guard lock(_mutex);
        // Returns a copy made under the lock, so the caller can inspect it while the server goes
        // on recording.
        return _requests;
    }

private:
    void Serve()
    {
        while (!_stopping) {
            int const client = accept(_socket, nullptr, nullptr);
            if (client < 0)
                return;
            HttpExchange exchange;
            // A request that breaks off early is neither recorded nor answered; its connection is
            // just closed.
            if (Read(client, exchange)) {
                {
                    // Recording comes before the reply, so a client that has its answer also finds
                    // its request in the list. The lock ends before the handler runs, so a handler
                    // may call Requests().
                    std::lock_guard lock(_mutex);
                    _requests.push_back(exchange);
                }
                HttpReply const reply = _handler(exchange);
                std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(reply.body.size()) + "\r\n";
                for (auto const& [name, value] : reply.headers)
                    text += name + ": " + value + "\r\n";
                text += "\r\n" + reply.body;
                std::size_t sent = 0;
                while (sent < text.size()) {
                    // One send may take part of the text, hence the loop. MSG_NOSIGNAL turns a
                    // closed peer into an error return instead of a signal that could end the test
                    // process.
                    ssize_t const n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += static_cast<std::size_t>(n);
                }
            }
            close(client);
        }
    }

    static bool Read(int client, HttpExchange& exchange)
    {
        std::string data;
        char chunk[4096];
        std::size_t headerEnd;
        // The header may arrive in pieces. Searching all the data again finds the blank line even
        // when it is split between two reads.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t const n = recv(client, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            data.append(chunk, static_cast<std::size_t>(n));
        }
        std::size_t lineEnd = data.find("\r\n");
        std::string const requestLine = data.substr(0, lineEnd);
        exchange.method = requestLine.substr(0, requestLine.find(' '));
        // For "GET /plain HTTP/1.1" the method has 3 characters and the last space is at 10, so
        // the target starts at 4 and has 10 - 3 - 1 = 6.
        exchange.target = requestLine.substr(exchange.method.size() + 1, requestLine.rfind(' ') - exchange.method.size() - 1);
        // lineEnd rests on the line break before the next header. The last header's own break is
        // at headerEnd, which ends the loop.
        while (lineEnd < headerEnd) {
            std::size_t const next = data.find("\r\n", lineEnd + 2);
            std::string const line = data.substr(lineEnd + 2, next - lineEnd - 2);
            lineEnd = next;
            std::size_t const colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            std::string name = line.substr(0, colon);
            for (auto& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Spaces after the colon are skipped, and a repeated header replaces the earlier
            // value.
            exchange.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        // The reads for the header may already have brought part of the body, so that is kept and
        // the rest is read up to Content-Length, taken as 0 when absent.
        exchange.body = data.substr(headerEnd + 4);
        std::size_t const length = exchange.headers.contains("content-length") ? std::stoul(exchange.headers["content-length"]) : 0;
        while (exchange.body.size() < length) {
            ssize_t const n = recv(client, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            exchange.body.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

    Handler _handler;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<HttpExchange> _requests;
};

} // namespace Tests
