// HubConnection: the server's side of one hub connection, from the handshake to the close, without sockets.
#pragma once

#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/HubMessage.h"
#include "realm/common/Clock.h"
#include "realm/hubs/HubLog.h"
#include "realm/hubs/IHubTransport.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Realm::Hubs {

class IHub;

struct HubConnectionOptions {
    // Well under the battle client's ten-second server time-out.
    std::chrono::milliseconds KeepAlive = std::chrono::seconds(5);
    // A client silent for this long (no message, not even a ping) is dropped.
    std::chrono::milliseconds ClientTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds HandshakeTimeout = std::chrono::seconds(15);
    std::size_t MaxMessageSize = 1024 * 1024;
};

// Fed with the bytes the transport receives, it answers the handshake, splits frames, calls the
// hub and writes completions, pushes, pings and the close. Receive and TransportClosed come from
// the transport's thread; Send, Abort and Tick may come from any thread. A malformed frame or
// message closes this connection with an error and nothing else; that and a hub method's
// unexpected failure are logged with this connection's id and the cause.
class HubConnection : public std::enable_shared_from_this<HubConnection> {
public:
    HubConnection(std::shared_ptr<IHubTransport> transport, IHub& hub, const IClock& clock, HubConnectionOptions options,
        std::string principal, HubLog log = {});

    const std::string& Id() const { return _id; }
    // Where this connection, and the hub serving it, report failures.
    const HubLog& Log() const { return _log; }
    // Who the upgrade authenticated: the player's id, or the battle's session token.
    const std::string& Principal() const { return _principal; }
    bool IsOpen() const;

    void Receive(std::span<const std::uint8_t> bytes);
    void TransportClosed();

    // A server-to-client invocation; dropped before the handshake and after the close.
    void Send(const std::string& target, Platform::Net::MsgpackValue::List arguments);
    // Sends the close message (with the error text, when given) and closes.
    void Abort(std::optional<std::string> error);
    // Keep-alive pings and the client and handshake time-outs.
    void Tick();

private:
    enum class State { Handshaking, Open, Closed };

    void OnHandshake(std::span<const std::uint8_t> bytes);
    void RefuseHandshake(const std::string& error, std::unique_lock<std::mutex>& lock);
    void OnMessages();
    void Dispatch(Platform::Net::HubMessage message);
    void Write(const Platform::Net::HubMessage& message);
    void CloseLocked(std::optional<std::string> error, std::unique_lock<std::mutex>& lock);
    void Disconnected();
    void ToTransport(std::vector<std::uint8_t> frame);
    void CloseTransport();

    // Weak: the transport owns the connection, not the other way round.
    std::weak_ptr<IHubTransport> _transport;
    IHub& _hub;
    const IClock& _clock;
    HubConnectionOptions _options;
    std::string _principal;
    std::string _id;
    HubLog _log;

    mutable std::mutex _mutex;
    State _state = State::Handshaking;
    bool _hubKnows = false; // OnConnected ran, so OnDisconnected is owed
    std::vector<std::uint8_t> _handshake;
    Platform::Net::HubFrameReader _reader;
    RealmTime _openedAt;
    RealmTime _lastReceived;
    RealmTime _lastSent;
};

} // namespace Realm::Hubs
