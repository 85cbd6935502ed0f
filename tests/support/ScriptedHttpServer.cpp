// ScriptedHttpServer: sockets, request parsing and scripted answers.
#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace TestSupport {

namespace {

// Answers HTTP requests on a loopback port with replies chosen by a script, and records each
// request for the test to inspect. One thread accepts connections and starts a further thread for
// each, which reads requests in a loop and keeps the connection open between them. The script, the
// recorded requests and the socket list are shared under one mutex. Shutdown sets a flag, wakes
// blocked threads by shutting their sockets, and then joins them.
bool SameName(std::string const& a, std::string const& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(std::string text)
{
    auto const begin = text.find_first_not_of(" \t");
    // Text with nothing but blanks ends here, so the length computed below always has a real
    // start.
    if (begin == std::string::npos)
        return {};
    auto const end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

bool SendAll(int socket, std::string const& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone away into an error return instead of a SIGPIPE that would end the test process.
        auto const n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

char const* Phrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

// Names match without regard to case and the first match wins. A missing header and an empty one
// both give an empty string; HasHeader tells them apart.
std::string ScriptedHttpServer::Request::Header(std::string const& name) const
{
    for (auto const& [key, value] : Headers)
        if (SameName(key, name))
            return value;
    return {};
}

bool ScriptedHttpServer::Request::HasHeader(std::string const& name) const
{
    for (auto const& header : Headers)
        if (SameName(header.first, name))
            return true;
    return false;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::Json(std::string body, int status)
{
    return Text(std::move(body), status, "application/json; charset=utf-8");
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::Text(std::string body, int status, std::string contentType)
{
    Reply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    // An empty content type leaves the header out altogether.
    if (!contentType.empty())
        reply.Headers.emplace_back("Content-Type", std::move(contentType));
    return reply;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::Hang()
{
    Reply reply;
    reply.Do = Action::Hang;
    return reply;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::Close()
{
    Reply reply;
    reply.Do = Action::Close;
    return reply;
}

ScriptedHttpServer::ScriptedHttpServer(Script script)
    : _script(std::move(script))
{
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0)
        throw std::runtime_error("test server: socket failed");
    int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers can run side by side; getsockname reads
    // the choice back for BaseUrl.
    address.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 64) != 0)
        throw std::runtime_error("test server: bind/listen failed");
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because the new thread uses the listener at once.
    _acceptor = std::thread([this] { AcceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // Set before the listener is shut, so that the failed accept is read as a stop and not as an
    // error to retry.
    _stopping = true;
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    {
        // Shutting the sockets wakes threads blocked in recv. Taking the mutex after setting the
        // flag also means that a thread about to wait on `_stopped` has either seen the flag or is
        // already waiting when the notification comes.
        std::lock_guard lock(_mutex);
        for (int socket : _sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    _stopped.notify_all();
    // The acceptor is the thread that adds to `_threads`, so it must end before the list is
    // walked. The mutex is not held here, since each connection thread needs it to finish.
    _acceptor.join();
    for (auto& thread : _threads)
        thread.join();
}

void ScriptedHttpServer::SetScript(Script script)
{
    // Takes effect from the next request, even on a connection already open; a request being
    // answered keeps the script it copied.
    std::lock_guard lock(_mutex);
    _script = std::move(script);
}

std::string ScriptedHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<ScriptedHttpServer::Request> ScriptedHttpServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

void ScriptedHttpServer::AcceptLoop()
{
    while (!_stopping) {
        int const socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) {
            if (_stopping)
                return;
            continue;
        }
        int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Requests that share this number came over the same connection, which lets a test see
        // whether a client reuses it.
        int const connection = ++_connections;
        std::lock_guard lock(_mutex);
        // Checked again under the mutex: either the destructor finds this socket in the list and
        // shuts it, or the flag is seen here and no thread is started.
        if (_stopping) {
            ::close(socket);
            return;
        }
        _sockets.push_back(socket);
        _threads.emplace_back([this, socket, connection] { Serve(socket, connection); });
    }
}

void ScriptedHttpServer::Serve(int socket, int connection)
{
    // Lives as long as the connection, because one recv may also bring the start of the next
    // request.
    std::string buffer;
    char chunk[16384];
    auto fill = [&]() {
        auto const n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    while (!_stopping) {
        std::size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!fill())
                goto done;
        {
            Request request;
            request.Connection = connection;
            std::string const head = buffer.substr(0, headerEnd);
            buffer.erase(0, headerEnd + 4);
            std::size_t lineEnd = head.find("\r\n");
            std::string const requestLine = head.substr(0, lineEnd);
            auto const firstSpace = requestLine.find(' ');
            auto const secondSpace = requestLine.find(' ', firstSpace + 1);
            request.Method = requestLine.substr(0, firstSpace);
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
            // characters from 4, "/a?b=1".
            request.Target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            std::size_t position = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (position < head.size()) {
                auto end = head.find("\r\n", position);
                if (end == std::string::npos)
                    end = head.size();
                std::string const line = head.substr(position, end - position);
                auto const colon = line.find(':');
                if (colon != std::string::npos)
                    request.Headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
                position = end + 2;
            }
            // Without a Content-Length the body is taken as empty.
            std::size_t const length = request.HasHeader("Content-Length") ? std::stoul(request.Header("Content-Length")) : 0;
            while (buffer.size() < length)
                if (!fill())
                    goto done;
            request.Body = buffer.substr(0, length);
            buffer.erase(0, length);

            Script script;
            {
                std::lock_guard lock(_mutex);
                // Recorded before the script runs, so requests that are left hanging or cut off
                // are listed too.
                _requests.push_back(request);
                script = _script;
            }
            // The script runs on its own copy with the mutex released, so it may call Requests or
            // SetScript without a deadlock. With no script the answer is 404.
            Reply reply = script ? script(request) : Reply::Text("", 404);
            if (reply.Do == Reply::Action::Close)
                break;
            if (reply.Do == Reply::Action::Hang) {
                std::unique_lock lock(_mutex);
                // Waiting releases the mutex, so other connections go on being served while this
                // one hangs.
                _stopped.wait(lock, [this] { return _stopping.load(); });
                break;
            }
            std::string response = "HTTP/1.1 " + std::to_string(reply.Status) + " " + Phrase(reply.Status) + "\r\n";
            for (auto const& [name, value] : reply.Headers)
                response += name + ": " + value + "\r\n";
            response += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n\r\n";
            // A HEAD reply states the length of the body but must not send it.
            if (request.Method != "HEAD")
                response += reply.Body;
            if (!SendAll(socket, response))
                break;
        }
    }
done:
    ::shutdown(socket, SHUT_RDWR);
    // The entry becomes -1 before the socket is closed, all under the mutex. Otherwise the
    // destructor could shut a descriptor number that the system had already given to something
    // else.
    std::lock_guard lock(_mutex);
    for (auto& s : _sockets)
        if (s == socket)
            s = -1;
    ::close(socket);
}

} // namespace TestSupport
