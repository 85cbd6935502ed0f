// HubConnection: handshake, framing, dispatch, keep-alive and close.
#include "realm/hubs/HubConnection.h"

#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubProtocolError.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "realm/hubs/HubError.h"
#include "realm/hubs/IHub.h"

#include <atomic>
#include <type_traits>

namespace Realm::Hubs {

using namespace Platform::Net;

namespace {

// Runs one connection through the states Handshaking, Open and Closed. Receive hands bytes to
// OnHandshake until the handshake is accepted, then to _reader, from which OnMessages takes whole
// messages for Dispatch and the hub. Completions and pushes leave through Write, which drops them
// unless the state is Open. _mutex guards the state, buffers and times; it is released before the
// hub or the transport's Close is called, since either could call back and lock it again.
std::string NextConnectionId()
{
    static std::atomic<std::uint64_t> next { 1 };
    return "c" + std::to_string(next++);
}

} // namespace

// The transport is held only weakly, so someone else must keep it alive; hub and clock are plain
// references and must outlive the connection. Silence in both directions is counted from the
// opening.
HubConnection::HubConnection(std::shared_ptr<IHubTransport> transport, IHub& hub, const IClock& clock, HubConnectionOptions options,
    std::string principal, HubLog log)
    : _transport(std::move(transport))
    , _hub(hub)
    , _clock(clock)
    , _options(options)
    , _principal(std::move(principal))
    , _id(NextConnectionId())
    , _log(std::move(log))
    , _reader(options.MaxMessageSize)
    , _openedAt(clock.Now())
    , _lastReceived(_openedAt)
    , _lastSent(_openedAt)
{
}

bool HubConnection::IsOpen() const
{
    std::lock_guard lock(_mutex);
    return _state == State::Open;
}

void HubConnection::Receive(std::span<const std::uint8_t> bytes)
{
    std::unique_lock lock(_mutex);
    if (_state == State::Closed)
        return;
    _lastReceived = _clock.Now();
    if (_state == State::Handshaking) {
        lock.unlock();
        OnHandshake(bytes);
        return;
    }
    try {
        _reader.Append(bytes);
    } catch (const HubProtocolError& e) {
        _log.Error(_id, "malformed frame", e.what());
        CloseLocked("Invalid message", lock);
        return;
    }
    lock.unlock();
    OnMessages();
}

void HubConnection::OnHandshake(std::span<const std::uint8_t> bytes)
{
    std::unique_lock lock(_mutex);
    _handshake.insert(_handshake.end(), bytes.begin(), bytes.end());
    std::size_t consumed = 0;
    std::optional<HandshakeRequest> request;
    try {
        request = HandshakeProtocol::TryParseRequest(_handshake, consumed);
    } catch (const HubProtocolError& e) {
        _log.Error(_id, "malformed handshake", e.what());
        RefuseHandshake("The handshake request is malformed.", lock);
        return;
    }
    if (!request)
        return;
    if (request->protocol != MessagePackHubProtocol::Name || request->version != MessagePackHubProtocol::Version) {
        RefuseHandshake(
            "The protocol '" + request->protocol + "' version " + std::to_string(request->version) + " is not supported.", lock);
        return;
    }
    const std::string answer = HandshakeProtocol::WriteResponse();
    // The answer goes out under the lock and before the state turns Open, so no push from another
    // thread can overtake it.
    ToTransport({ answer.begin(), answer.end() });
    _lastSent = _clock.Now();
    _state = State::Open;
    _hubKnows = true;
    // The client may send messages right behind its handshake: of 50 bytes with 40 consumed, the
    // last 10 go through Receive again, after OnConnected, and the Open state now routes them to
    // _reader.
    const std::vector<std::uint8_t> rest(_handshake.begin() + static_cast<std::ptrdiff_t>(consumed), _handshake.end());
    _handshake.clear();
    _handshake.shrink_to_fit();
    lock.unlock();

    _hub.OnConnected(shared_from_this());
    if (!rest.empty())
        Receive(rest);
}

// Expects the lock held and releases it before closing. The hub is not told, as OnConnected has
// not run for this connection.
void HubConnection::RefuseHandshake(const std::string& error, std::unique_lock<std::mutex>& lock)
{
    const std::string answer = HandshakeProtocol::WriteResponse(error);
    ToTransport({ answer.begin(), answer.end() });
    _state = State::Closed;
    lock.unlock();
    CloseTransport();
}

void HubConnection::OnMessages()
{
    for (;;) {
        std::unique_lock lock(_mutex);
        // Checked again for each message: a dispatched call or another thread may have closed the
        // connection, and whatever is still buffered is then left unread.
        if (_state != State::Open)
            return;
        HubMessage message;
        try {
            auto payload = _reader.Next();
            if (!payload)
                return;
            message = MessagePackHubProtocol::Parse(*payload);
        } catch (const HubProtocolError& e) {
            _log.Error(_id, "malformed message", e.what());
            CloseLocked("Invalid message", lock);
            return;
        }
        lock.unlock();
        Dispatch(std::move(message));
    }
}

void HubConnection::Dispatch(HubMessage message)
{
    if (auto* invocation = std::get_if<InvocationMessage>(&message)) {
        CompletionMessage completion;
        try {
            // Called without _mutex, so the method may Send on or Abort this very connection.
            completion.result = _hub.Invoke(shared_from_this(), invocation->target, invocation->arguments);
        } catch (const HubError& e) {
            completion.error = e.what();
        } catch (const std::exception& e) {
            _log.Error(_id, "'" + invocation->target + "' failed", e.what());
            completion.error = "An unexpected error occurred invoking '" + invocation->target + "' on the server.";
        }
        // Without an id the caller awaits no answer, so the result or a HubError's text is
        // dropped; other exceptions were logged above.
        if (invocation->invocationId) {
            completion.invocationId = *invocation->invocationId;
            Write(completion);
        }
    } else if (auto* stream = std::get_if<StreamInvocationMessage>(&message)) {
        Write(CompletionMessage { {}, stream->invocationId, "Streaming methods are not offered.", std::nullopt });
    } else if (std::holds_alternative<CloseMessage>(message)) {
        std::unique_lock lock(_mutex);
        CloseLocked(std::nullopt, lock);
    }
    // Pings only prove the client is there; stream items, cancellations and completions from a
    // client have nothing to act on here.
}

void HubConnection::Write(const HubMessage& message)
{
    std::vector<std::uint8_t> frame = MessagePackHubProtocol::Write(message);
    // The state check and the hand-over share one lock, so no frame can follow the close message.
    // The transport's Send runs under it and must not call back into this connection on the same
    // thread.
    std::lock_guard lock(_mutex);
    if (_state != State::Open)
        return;
    _lastSent = _clock.Now();
    ToTransport(std::move(frame));
}

void HubConnection::Send(const std::string& target, MsgpackValue::List arguments)
{
    Write(InvocationMessage { {}, std::nullopt, target, std::move(arguments), {} });
}

void HubConnection::Abort(std::optional<std::string> error)
{
    std::unique_lock lock(_mutex);
    CloseLocked(std::move(error), lock);
}

// Must be called with _mutex held through lock. The lock is released on the way unless the
// connection was already closed, so callers return right after and touch no guarded state. Before
// the handshake is done no close message is sent.
void HubConnection::CloseLocked(std::optional<std::string> error, std::unique_lock<std::mutex>& lock)
{
    if (_state == State::Closed)
        return;
    if (_state == State::Open)
        ToTransport(MessagePackHubProtocol::Write(CloseMessage { std::move(error), false }));
    _state = State::Closed;
    lock.unlock();
    CloseTransport();
    Disconnected();
}

void HubConnection::ToTransport(std::vector<std::uint8_t> frame)
{
    if (auto transport = _transport.lock())
        transport->Send(std::move(frame));
}

void HubConnection::CloseTransport()
{
    if (auto transport = _transport.lock())
        transport->Close();
}

void HubConnection::TransportClosed()
{
    {
        std::lock_guard lock(_mutex);
        _state = State::Closed;
    }
    Disconnected();
}

void HubConnection::Disconnected()
{
    bool notify;
    {
        std::lock_guard lock(_mutex);
        // Read and cleared in one locked step, so whichever of CloseLocked and TransportClosed
        // comes first tells the hub, and the other stays silent.
        notify = _hubKnows;
        _hubKnows = false;
    }
    if (notify)
        _hub.OnDisconnected(shared_from_this());
}

void HubConnection::Tick()
{
    const RealmTime now = _clock.Now();
    std::unique_lock lock(_mutex);
    switch (_state) {
    case State::Closed:
        return;
    case State::Handshaking:
        // Counted from the opening, so a client sending its handshake in small pieces gains no
        // time.
        if (now - _openedAt >= _options.HandshakeTimeout) {
            _state = State::Closed;
            lock.unlock();
            CloseTransport();
        }
        return;
    case State::Open:
        if (now - _lastReceived >= _options.ClientTimeout) {
            CloseLocked("Server timeout elapsed without receiving a message from the client.", lock);
            return;
        }
        // Frames sent by Write restart this wait: with the default 5 seconds, a message at 12 s
        // puts the ping off to the first tick at 17 s or later.
        if (now - _lastSent >= _options.KeepAlive) {
            _lastSent = now;
            ToTransport(MessagePackHubProtocol::Write(PingMessage {}));
        }
        return;
    }
}

} // namespace Realm::Hubs
