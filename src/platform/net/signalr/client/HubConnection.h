// HubConnection: a SignalR client connection speaking the MessagePack hub protocol over a WebSocket.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Task.h"
#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/HubMessage.h"
#include "platform/net/signalr/MsgpackValue.h"
#include "platform/net/signalr/client/HubConnectionOptions.h"
#include "platform/net/signalr/client/HubEvent.h"
#include "platform/net/signalr/client/HubSignal.h"
#include "platform/net/signalr/client/IHubAuthenticationProvider.h"
#include "platform/net/signalr/client/MainThreadTimer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Net {

enum class HubConnectionState { Initial, Connecting, Connected, Reconnecting, Closed };
enum class HubTransportEvent { Opened, ClosedByPeer, Closed, Failed };

char const* ToString(HubConnectionState state);
char const* ToString(HubTransportEvent event);

// Lives on the main thread: every method is called there and every event, handler and awaited
// task resumes there, from the dispatcher's queue. Network work runs on the transport's thread.
// Held by shared_ptr: a connection that is closing keeps itself alive until the close handshake
// ends, and its callbacks hold it only while they run. Operations start at the call (the returned
// tasks only wait for the outcome).
class HubConnection : public std::enable_shared_from_this<HubConnection> {
    struct Private { };

public:
    using InvocationHandler = std::function<void(MsgpackValue::List const& arguments)>;
    using HandlerId = std::uint64_t;

    static std::shared_ptr<HubConnection> Create(
        HubConnectionOptions options, Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance());
    HubConnection(Private, HubConnectionOptions options, Async::MainThreadDispatcher& dispatcher);
    ~HubConnection();
    HubConnection(HubConnection const&) = delete;
    HubConnection& operator=(HubConnection const&) = delete;

    HubConnectionState State() const { return _state; }
    HubConnectionOptions const& Options() const { return _options; }
    // Negotiation is always skipped, so there is never a negotiation result.
    bool HasNegotiationResult() const { return false; }
    // Connection attempts started so far, reconnections included.
    std::size_t AttemptCount() const { return _attempts; }

    void SetAuthenticationProvider(std::shared_ptr<IHubAuthenticationProvider> provider) { _authentication = std::move(provider); }
    IHubAuthenticationProvider* AuthenticationProvider() const { return _authentication.get(); }

    // Connects from the initial or closed state; fails with HubConnectionError on a refused
    // upgrade or handshake, a transport failure or the connect time-out. Once connected, no
    // message is handed out before the caller has resumed from the returned task (or dropped it):
    // those that came with the handshake answer or meanwhile wait, and then go first, in order.
    Async::Task<void> ConnectAsync();
    // Starts the clean close; the closed event follows. CloseAsync waits for it.
    void StartClose();
    Async::Task<void> CloseAsync();

    // Handlers for a server-to-client method (names match case-insensitively); all are called.
    // Off with the method and the id On returned removes one, also from a message being handed out.
    HandlerId On(std::string method, InvocationHandler handler);
    void Off(std::string const& method, HandlerId id);

    // Invokes and waits for the completion: its result (nil for a void method), or
    // HubInvocationError with the server's error, or HubConnectionError when the link goes first.
    Async::Task<MsgpackValue> InvokeAsync(std::string method, MsgpackValue::List arguments);
    // Invokes without waiting for, or asking for, a completion.
    void Send(std::string method, MsgpackValue::List arguments);

    static std::string RenderMessage(HubMessage const& message);

    HubEvent<void(HubConnection&)> OnConnected;
    HubEvent<void(HubConnection&, std::string const& error)> OnError;
    // Every message received, before it is processed; a handler returning false skips it.
    HubEvent<bool(HubConnection&, HubMessage const& message)> OnMessage;
    HubEvent<void(HubConnection&, HubTransportEvent event)> OnTransportEvent;
    HubEvent<void(HubConnection&)> OnClosed;
    HubEvent<void(HubConnection&, std::string const& reason)> OnReconnecting;
    HubEvent<void(HubConnection&)> OnReconnected;

private:
    enum class Phase { Idle, Opening, Handshaking, Open, Closing };

    void BeginAttempt();
    void OnSocketOpen(std::uint64_t attempt, std::optional<WebSocketError> error);
    void OnSocketMessage(std::uint64_t attempt, std::vector<std::uint8_t> data, bool text);
    void OnSocketClose(std::uint64_t attempt, std::optional<WebSocketError> error);
    void AttemptFailed(std::string const& reason);
    void AttemptSucceeded();
    void ConnectionLost(std::string const& reason);
    void ScheduleRetry();
    void BecomeClosed();
    void ProcessFrames();
    void ResumeNextFrame();
    void ReleaseHeldFrames(std::uint64_t connect);
    void Dispatch(HubMessage& message);
    void Write(HubMessage const& message);
    void ArmKeepAlive();
    void ArmServerTimeout();
    void DropSocket(bool graceful);
    void FailPending(std::string const& reason);
    void RaiseTransport(HubTransportEvent event);

    using Completion = Detail::HubSignal<MsgpackValue>;
    using Done = Detail::HubSignal<bool>;
    class HeldFramesRelease;
    static Async::Task<void> AwaitDone(std::shared_ptr<Done> signal);
    static Async::Task<void> AwaitConnect(std::shared_ptr<Done> signal, HeldFramesRelease release);
    static Async::Task<MsgpackValue> AwaitCompletion(std::shared_ptr<Completion> signal);

    struct CaseInsensitiveLess {
        bool operator()(std::string const& a, std::string const& b) const;
    };

    HubConnectionOptions _options;
    Async::MainThreadDispatcher& _dispatcher;
    std::shared_ptr<IHubAuthenticationProvider> _authentication;
    HubConnectionState _state = HubConnectionState::Initial;
    Phase _phase = Phase::Idle;

    std::unique_ptr<IWebSocket> _socket;
    std::uint64_t _attempt = 0;
    std::size_t _attempts = 0;
    std::map<std::uint64_t, std::unique_ptr<IWebSocket>> _closingSockets;
    std::shared_ptr<HubConnection> _keepAliveWhileClosing;
    std::vector<std::uint8_t> _handshakeBuffer;
    HubFrameReader _reader;

    std::shared_ptr<Done> _connectSignal;
    // Connects started so far, and the waits for the current one whose callers have not resumed
    // yet: frames are held after its success until there are none.
    std::uint64_t _connects = 0;
    std::size_t _connectWaits = 0;
    bool _holdingFrames = false;
    std::vector<std::shared_ptr<Done>> _closeSignals;
    std::map<std::string, std::shared_ptr<Completion>> _pending;
    std::uint64_t _nextInvocationId = 0;
    std::map<std::string, HubEvent<void(MsgpackValue::List const&)>, CaseInsensitiveLess> _handlers;

    std::size_t _retry = 0;
    // When the current connection was established, on the dispatcher's steady clock.
    double _openedAt = 0;
    // Messages handed out in the frame numbered _budgetFrame, and whether the rest wait for the next.
    std::uint64_t _budgetFrame = 0;
    std::size_t _handledThisFrame = 0;
    bool _resumePosted = false;
    double _lastSent = 0;
    double _lastReceived = 0;
    Detail::MainThreadTimer _connectTimer;
    Detail::MainThreadTimer _retryTimer;
    Detail::MainThreadTimer _keepAliveTimer;
    Detail::MainThreadTimer _serverTimeoutTimer;
    Detail::MainThreadTimer _closeTimer;
};

} // namespace Platform::Net
