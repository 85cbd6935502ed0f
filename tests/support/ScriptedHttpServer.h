// ScriptedHttpServer: a small HTTP/1.1 server on loopback whose answers a test scripts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

// One thread accepts, one thread per connection serves keep-alive requests in order. The script
// runs on the connection's thread; what it sees is also recorded for the test to inspect.
class ScriptedHttpServer {
public:
    struct Request {
        std::string Method;
        std::string Target; // path and query
        std::vector<std::pair<std::string, std::string>> Headers;
        std::string Body;
        int Connection = 0; // which connection carried it, counted from 1

        // First value of the header (names compared without case), or empty.
        std::string Header(std::string const& name) const;
        bool HasHeader(std::string const& name) const;
    };

    struct Reply {
        enum class Action { Respond, Hang, Close };
        int Status = 200;
        std::vector<std::pair<std::string, std::string>> Headers;
        std::string Body;
        Action Do = Action::Respond;

        static Reply Json(std::string body, int status = 200);
        static Reply Text(std::string body, int status = 200, std::string contentType = "text/plain");
        // Never answers (until the server stops): for time-outs.
        static Reply Hang();
        // Closes the connection without a word: for transport failures.
        static Reply Close();
        Reply& With(std::string name, std::string value)
        {
            Headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }
    };

    using Script = std::function<Reply(Request const&)>;

    explicit ScriptedHttpServer(Script script = {});
    ~ScriptedHttpServer();
    ScriptedHttpServer(ScriptedHttpServer const&) = delete;
    ScriptedHttpServer& operator=(ScriptedHttpServer const&) = delete;

    void SetScript(Script script);
    int Port() const { return _port; }
    // "http://127.0.0.1:PORT", no trailing slash.
    std::string BaseUrl() const;
    std::vector<Request> Requests() const;
    int Connections() const { return _connections.load(); }

private:
    void AcceptLoop();
    void Serve(int socket, int connection);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping { false };
    std::atomic<int> _connections { 0 };
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    Script _script;
    std::vector<Request> _requests;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};

} // namespace TestSupport
