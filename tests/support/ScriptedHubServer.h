// ScriptedHubServer: a hub server on loopback whose every answer a test scripts and whose every input it records.
#pragma once

#include "platform/net/signalr/HubMessage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Runs on its own thread; every method may be called from the test's main thread. Connections
// are numbered from 0 in the order their upgrade requests arrive (refused ones included).
class ScriptedHubServer {
public:
    struct Connection {
        std::string target;
        std::map<std::string, std::string> headers; // names in lower case
        std::string handshake; // the raw handshake text received
        bool handshaken = false;
        bool closed = false;
        std::vector<Platform::Net::HubMessage> received;
    };

    using InvocationScript = std::function<std::optional<Platform::Net::HubMessage>(Platform::Net::InvocationMessage const&)>;

    ScriptedHubServer();
    ~ScriptedHubServer();

    std::string Url(std::string const& path = "/hub") const;
    // "http://127.0.0.1:PORT", as an API base address that hub paths are appended to.
    std::string BaseUrl() const;

    // Script, for connections that arrive afterwards.
    void RefuseUpgrades(int status); // 0 accepts again
    void RefuseHandshakes(std::string error); // empty accepts again
    void IgnoreHandshakes(bool ignore);
    // Bytes sent in the same frame right after the handshake response.
    void FollowHandshakeWith(std::vector<std::uint8_t> bytes);
    // Frames of their own queued at once behind the handshake response's, as a server that writes
    // as soon as a client is connected.
    void SendAfterHandshake(std::vector<std::vector<std::uint8_t>> frames);
    // Called for each invocation received; the message returned (a completion, say) is sent back.
    void OnInvocation(InvocationScript script);

    std::size_t ConnectionCount() const;
    Connection Snapshot(std::size_t connection) const;
    std::size_t ReceivedCount(std::size_t connection) const;

    void SendFrame(std::size_t connection, std::vector<std::uint8_t> frame);
    void Send(std::size_t connection, Platform::Net::HubMessage const& message);
    void Close(std::size_t connection); // a clean WebSocket close
    void Drop(std::size_t connection); // the TCP connection cut

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace TestSupport
