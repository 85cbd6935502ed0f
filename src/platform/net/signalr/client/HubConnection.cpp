// HubConnection: handshake, message dispatch, invocations, keep-alive, time-outs and reconnection.
#include "platform/net/signalr/client/HubConnection.h"

#include "platform/async/Spawn.h"
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubProtocolError.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "platform/net/signalr/client/HubConnectionError.h"
#include "platform/net/websocket/BeastWebSocket.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <cstdio>

namespace Platform::Net {

namespace {

// Timer deadlines and the checks against them are computed apart; forgive the rounding.
constexpr double ClockSlack = 1e-9;

// %g drops trailing zeros, so 30.0 reads "30" and 0.5 reads "0.5" in the error messages.
std::string Seconds(double seconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

template<typename T> Async::Task<T> FailedTask(std::exception_ptr error)
{
    if (error)
        std::rethrow_exception(error);
    // The co_return makes this a coroutine, so the rethrow above happens inside its body and the
    // error goes to whoever awaits the task. In a plain function it would be thrown at the caller.
    co_return T {};
}

Async::Task<void> FailedVoidTask(std::exception_ptr error)
{
    if (error)
        std::rethrow_exception(error);
    co_return;
}

} // namespace

char const* ToString(HubConnectionState state)
{
    switch (state) {
    case HubConnectionState::Initial:
        return "Initial";
    case HubConnectionState::Connecting:
        return "Connecting";
    case HubConnectionState::Connected:
        return "Connected";
    case HubConnectionState::Reconnecting:
        return "Reconnecting";
    case HubConnectionState::Closed:
        return "Closed";
    }
    return "Unknown";
}

char const* ToString(HubTransportEvent event)
{
    switch (event) {
    case HubTransportEvent::Opened:
        return "Opened";
    case HubTransportEvent::ClosedByPeer:
        return "ClosedByPeer";
    case HubTransportEvent::Closed:
        return "Closed";
    case HubTransportEvent::Failed:
        return "Failed";
    }
    return "Unknown";
}

// Both sides are folded before comparing, so "Echo" and "echo" are equivalent keys. The unsigned
// casts make the order independent of whether char is signed.
bool HubConnection::CaseInsensitiveLess::operator()(std::string const& a, std::string const& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Text::ToLowerAscii(x)) < static_cast<unsigned char>(Text::ToLowerAscii(y));
    });
}

// Shared ownership is required: callbacks use weak_from_this, and ProcessFrames, StartClose and
// BecomeClosed use shared_from_this.
std::shared_ptr<HubConnection> HubConnection::Create(HubConnectionOptions options, Async::MainThreadDispatcher& dispatcher)
{
    return std::make_shared<HubConnection>(Private {}, std::move(options), dispatcher);
}

HubConnection::HubConnection(Private, HubConnectionOptions options, Async::MainThreadDispatcher& dispatcher)
    : _options(std::move(options))
    , _dispatcher(dispatcher)
    , _reader(_options.maxMessageSize)
    , _connectTimer(dispatcher)
    , _retryTimer(dispatcher)
    , _keepAliveTimer(dispatcher)
    , _serverTimeoutTimer(dispatcher)
    , _closeTimer(dispatcher)
{
    // A factory supplied by the caller is kept. The default one captures the dispatcher by
    // reference, so the dispatcher must outlive it.
    if (!_options.transportFactory) {
        _options.transportFactory = [&dispatcher, max = _options.maxMessageSize]() -> std::unique_ptr<IWebSocket> {
            BeastWebSocketOptions socketOptions;
            // The socket sees the length prefix as well as the payload. Without the extra bytes, a
            // message of exactly the allowed size would be over the socket's limit.
            socketOptions.maxMessageSize = max + HubFrameReader::MaxPrefixBytes;
            return std::make_unique<BeastWebSocket>(socketOptions, dispatcher);
        };
    }
}

// Releases everyone still waiting: connects and invocations fail, while closes succeed because the
// connection is gone. BecomeClosed cannot be used here, as shared_from_this throws once the last
// owner has gone; OnClosed is therefore not raised.
HubConnection::~HubConnection()
{
    auto const reason = std::make_exception_ptr(HubConnectionError("The connection was disposed."));
    if (_connectSignal)
        _connectSignal->Fail(reason);
    for (auto& [id, completion] : _pending)
        completion->Fail(reason);
    for (auto& signal : _closeSignals)
        signal->Set(true);
}

// The signal is taken by value, so the coroutine frame keeps it alive even if the connection is
// destroyed during the wait.
Async::Task<void> HubConnection::AwaitDone(std::shared_ptr<Done> signal)
{
    co_await Done::Awaiter(std::move(signal));
}

// Posts the end of a connect's wait: once its caller has resumed, or when the wait is dropped
// without being awaited (so frames are never held for a caller that will not come).
class HubConnection::HeldFramesRelease {
public:
    // One more wait of the current connect.
    explicit HeldFramesRelease(HubConnection& connection)
        : _connection(connection.weak_from_this())
        , _connect(connection._connects)
    {
        // Each increment is paired with one posted ReleaseHeldFrames, which takes it back.
        ++connection._connectWaits;
    }
    // Empties the source, so that destroying it posts nothing and one wait is not released twice.
    HeldFramesRelease(HeldFramesRelease&& other) noexcept
        : _connection(std::exchange(other._connection, {}))
        , _connect(other._connect)
    {
    }
    HeldFramesRelease(HeldFramesRelease const&) = delete;
    HeldFramesRelease& operator=(HeldFramesRelease const&) = delete;
    HeldFramesRelease& operator=(HeldFramesRelease&&) = delete;
    ~HeldFramesRelease() { Post(); }

    // From the queue, so the caller's own continuation runs first.
    void Post()
    {
        // Clearing the pointer makes Post work once: after an explicit call the destructor finds
        // nothing to do.
        auto const connection = std::exchange(_connection, {}).lock();
        if (!connection)
            return;
        // The queued work holds only a weak reference, so it does not prolong the connection's
        // life.
        connection->_dispatcher.Post([weak = std::weak_ptr<HubConnection>(connection), connect = _connect] {
            if (auto self = weak.lock())
                self->ReleaseHeldFrames(connect);
        });
    }

private:
    std::weak_ptr<HubConnection> _connection;
    // The value of _connects when the wait began; ReleaseHeldFrames uses it to ignore waits of
    // earlier connects.
    std::uint64_t _connect;
};

// The release lives in the coroutine frame. If the wait throws, or the task is dropped before it
// finishes, the destructor posts in place of the last line.
Async::Task<void> HubConnection::AwaitConnect(std::shared_ptr<Done> signal, HeldFramesRelease release)
{
    co_await Done::Awaiter(std::move(signal));
    release.Post();
}

Async::Task<MsgpackValue> HubConnection::AwaitCompletion(std::shared_ptr<Completion> signal)
{
    co_return co_await Completion::Awaiter(std::move(signal));
}

// An ordinary function rather than a coroutine, so the state changes and the attempt starts during
// the call, not at the first await. Calls made while connecting share one signal. If a close has
// begun meanwhile, the state is still Connecting and the joined wait fails in BecomeClosed.
Async::Task<void> HubConnection::ConnectAsync()
{
    if (_state == HubConnectionState::Connecting && _connectSignal)
        return AwaitConnect(_connectSignal, HeldFramesRelease(*this));
    if (_state == HubConnectionState::Connected || _state == HubConnectionState::Reconnecting || _phase == Phase::Closing)
        return FailedVoidTask(
            std::make_exception_ptr(HubConnectionError(std::string("Cannot connect a connection in the ") + ToString(_state) + " state.")));
    _state = HubConnectionState::Connecting;
    _connectSignal = Done::Create(_dispatcher);
    _retry = 0;
    // Together with resetting the wait count, the new number keeps a late release from an earlier
    // connect from lowering this one's count.
    ++_connects;
    _connectWaits = 0;
    auto signal = _connectSignal;
    // Created before BeginAttempt so that the count is already 1 when AttemptSucceeded decides
    // whether to hold frames.
    HeldFramesRelease release(*this);
    BeginAttempt();
    return AwaitConnect(std::move(signal), std::move(release));
}

// Used for the first connect and for each retry. The socket callbacks capture this attempt's
// number, so events from an earlier socket can be recognised and ignored.
void HubConnection::BeginAttempt()
{
    auto const attempt = ++_attempt;
    // Counts dials only, whereas _attempt is also raised by DropSocket when it closes gracefully.
    ++_attempts;
    _phase = Phase::Opening;
    // Bytes left from an earlier socket would be read as the start of this one's stream, so the
    // buffer and the reader both start afresh.
    _handshakeBuffer.clear();
    _reader = HubFrameReader(_options.maxMessageSize);
    _holdingFrames = false;

    WebSocketHeaders headers;
    std::string url = _options.url;
    // Runs again on every retry, so each attempt gets newly prepared headers and URL.
    if (_authentication) {
        if (_authentication->IsPreAuthRequired())
            _authentication->StartAuthentication();
        _authentication->PrepareRequest(headers);
        url = _authentication->PrepareUri(std::move(url));
    }

    // The connection owns the socket and the socket holds these callbacks. A strong reference here
    // would form a cycle that keeps both alive.
    std::weak_ptr<HubConnection> weak = weak_from_this();
    IWebSocket::Callbacks callbacks;
    callbacks.onOpen = [weak, attempt](std::optional<WebSocketError> error) {
        if (auto self = weak.lock())
            self->OnSocketOpen(attempt, std::move(error));
    };
    callbacks.onMessage = [weak, attempt](std::vector<std::uint8_t> data, bool text) {
        if (auto self = weak.lock())
            self->OnSocketMessage(attempt, std::move(data), text);
    };
    callbacks.onClose = [weak, attempt](std::optional<WebSocketError> error) {
        if (auto self = weak.lock())
            self->OnSocketClose(attempt, std::move(error));
    };
    // One timer covers both opening the socket and the handshake. The attempt and phase checks
    // make a late firing harmless to an attempt that has already moved on.
    _connectTimer.Start(_options.connectTimeout, [weak, attempt, timeout = _options.connectTimeout] {
        auto self = weak.lock();
        if (self && self->_attempt == attempt && (self->_phase == Phase::Opening || self->_phase == Phase::Handshaking))
            self->AttemptFailed("The connection was not established within " + Seconds(timeout) + " s.");
    });
    _socket = _options.transportFactory();
    _socket->Open(std::move(url), std::move(headers), std::move(callbacks));
}

void HubConnection::OnSocketOpen(std::uint64_t attempt, std::optional<WebSocketError> error)
{
    if (attempt != _attempt || _phase != Phase::Opening)
        return;
    if (error)
        return AttemptFailed(error->what());
    RaiseTransport(HubTransportEvent::Opened);
    // Handlers of the Opened event may close the connection, which drops _socket, so the checks
    // are repeated before it is used.
    if (attempt != _attempt || _phase != Phase::Opening)
        return;
    _phase = Phase::Handshaking;
    // SignalR's handshake is JSON text even when MessagePack follows, hence the true passed to
    // Send here and the false in Write.
    auto const request = HandshakeProtocol::WriteRequest(MessagePackHubProtocol::Name, MessagePackHubProtocol::Version);
    _socket->Send(std::vector<std::uint8_t>(request.begin(), request.end()), true);
    _lastSent = _dispatcher.SteadyNow();
}

void HubConnection::OnSocketMessage(std::uint64_t attempt, std::vector<std::uint8_t> data, bool)
{
    if (attempt != _attempt)
        return;
    // Updated for any data, even part of a frame, so a slow large message still counts as a sign
    // of life for the server time-out.
    _lastReceived = _dispatcher.SteadyNow();
    if (_phase == Phase::Handshaking) {
        // The response may be spread over several socket messages, so bytes are collected until it
        // parses; until then the method just returns.
        _handshakeBuffer.insert(_handshakeBuffer.end(), data.begin(), data.end());
        std::size_t consumed = 0;
        std::optional<HandshakeResponse> response;
        try {
            response = HandshakeProtocol::TryParseResponse(_handshakeBuffer, consumed);
        } catch (HubProtocolError const& error) {
            return AttemptFailed(std::string("Bad handshake response from the server: ") + error.what());
        }
        if (!response)
            return;
        if (response->error)
            return AttemptFailed("Unable to complete handshake with the server due to an error: " + *response->error);
        // The server may put hub frames right behind its response. With a 3-byte response in a
        // 13-byte buffer, consumed is 3 and the other 10 bytes go to the frame reader.
        _reader.Append(std::span<std::uint8_t const>(_handshakeBuffer).subspan(consumed));
        _handshakeBuffer.clear();
        AttemptSucceeded();
        // AttemptSucceeded raises events whose handlers may already have closed this connection.
        if (attempt == _attempt && _phase == Phase::Open)
            ProcessFrames();
    } else if (_phase == Phase::Open) {
        _reader.Append(data);
        ProcessFrames();
    }
}

void HubConnection::OnSocketClose(std::uint64_t attempt, std::optional<WebSocketError> error)
{
    if (attempt != _attempt) {
        // A socket we let go earlier has finished its close handshake.
        _closingSockets.erase(attempt);
        return;
    }
    switch (_phase) {
    case Phase::Opening:
    case Phase::Handshaking:
        AttemptFailed(error ? std::string(error->what()) : std::string("The server closed the connection during the handshake."));
        break;
    case Phase::Open: {
        // The event handlers may close or reconnect, so attempt and phase are checked after each
        // one before the loss is handled.
        RaiseTransport(error ? HubTransportEvent::Failed : HubTransportEvent::ClosedByPeer);
        if (attempt != _attempt || _phase != Phase::Open)
            return;
        std::string const reason = error ? std::string(error->what()) : std::string("The server closed the connection.");
        if (error) {
            OnError.Raise(*this, reason);
            if (attempt != _attempt || _phase != Phase::Open)
                return;
        }
        ConnectionLost(reason);
        break;
    }
    // The answer to the Close sent by StartClose. BecomeClosed then cancels the timer that was
    // guarding against a missing answer.
    case Phase::Closing:
        _socket.reset();
        RaiseTransport(HubTransportEvent::Closed);
        BecomeClosed();
        break;
    case Phase::Idle:
        break;
    }
}

// A failed first connect is final: the state becomes Closed and the waiters get the error, with no
// retry and no OnClosed. While reconnecting, a failure only moves on to the next delay.
void HubConnection::AttemptFailed(std::string const& reason)
{
    _connectTimer.Cancel();
    DropSocket(false);
    _phase = Phase::Idle;
    if (_state == HubConnectionState::Connecting) {
        _state = HubConnectionState::Closed;
        if (_connectSignal)
            _connectSignal->Fail(std::make_exception_ptr(HubConnectionError(reason)));
        OnError.Raise(*this, reason);
    } else if (_state == HubConnectionState::Reconnecting) {
        OnError.Raise(*this, reason);
        // The error handler may have started a close, in which case no retry may be scheduled.
        if (_state == HubConnectionState::Reconnecting && _phase == Phase::Idle)
            ScheduleRetry();
    }
}

void HubConnection::AttemptSucceeded()
{
    _connectTimer.Cancel();
    _phase = Phase::Open;
    // Set before the timers are armed, since both compute their deadlines from these values.
    // _openedAt is what ConnectionLost later measures the connection's lifetime from.
    _lastSent = _lastReceived = _openedAt = _dispatcher.SteadyNow();
    ArmKeepAlive();
    ArmServerTimeout();
    if (_state == HubConnectionState::Connecting) {
        _state = HubConnectionState::Connected;
        // The caller subscribes once it resumes; the server often writes right after its answer.
        _holdingFrames = _connectWaits > 0;
        // The state is already Connected here, so woken callers and OnConnected handlers can
        // invoke and send at once.
        if (_connectSignal)
            _connectSignal->Set(true);
        OnConnected.Raise(*this);
    } else {
        // The delay list starts over only once this connection has lasted (ConnectionLost).
        _state = HubConnectionState::Connected;
        OnReconnected.Raise(*this);
    }
}

// Pending invocations fail even when a reconnect follows, because their completions belong to the
// connection that was lost. An empty delay list, or one whose first entry is empty, turns
// reconnection off.
void HubConnection::ConnectionLost(std::string const& reason)
{
    _keepAliveTimer.Cancel();
    _serverTimeoutTimer.Cancel();
    DropSocket(false);
    _phase = Phase::Idle;
    FailPending("The connection was lost: " + reason);
    if (_options.reconnectDelays.empty() || !_options.reconnectDelays.front()) {
        BecomeClosed();
        return;
    }
    // _retry normally carries over from the previous loss. With a stable time of 5 s and an
    // opening at 100, a loss at 103 continues with the next delay, while a loss at 106 starts the
    // list again.
    _state = HubConnectionState::Reconnecting;
    // A server that drops every connection at once must not be redialled without pause.
    if (_dispatcher.SteadyNow() + ClockSlack >= _openedAt + _options.stableConnectionTime)
        _retry = 0;
    OnReconnecting.Raise(*this, reason);
    if (_state == HubConnectionState::Reconnecting && _phase == Phase::Idle)
        ScheduleRetry();
}

// With delays 0, 2 and 10, three failures in a row use all of them; _retry is then 3, the list's
// size, and the connection closes. An empty entry stops the retries at that point, even if more
// delays follow it.
void HubConnection::ScheduleRetry()
{
    if (_retry >= _options.reconnectDelays.size() || !_options.reconnectDelays[_retry]) {
        BecomeClosed();
        return;
    }
    double const delay = *_options.reconnectDelays[_retry++];
    _retryTimer.Start(delay, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && self->_state == HubConnectionState::Reconnecting && self->_phase == Phase::Idle)
            self->BeginAttempt();
    });
}

// The common end of a close, a refused reconnect and used-up retries. It does not touch the
// socket, so callers must have dropped it first. Timers, phase and state are settled before any
// waiter or handler is told.
void HubConnection::BecomeClosed()
{
    // Handlers of the closed event may drop the last outside reference.
    auto self = shared_from_this();
    _connectTimer.Cancel();
    _retryTimer.Cancel();
    _keepAliveTimer.Cancel();
    _serverTimeoutTimer.Cancel();
    _closeTimer.Cancel();
    _phase = Phase::Idle;
    _state = HubConnectionState::Closed;
    FailPending("The connection was closed.");
    if (_connectSignal)
        _connectSignal->Fail(std::make_exception_ptr(HubConnectionError("The connection was closed before it was established.")));
    // The list is swapped out first, so signals added while these are being set cannot disturb the
    // loop.
    for (auto& signal : std::exchange(_closeSignals, {}))
        signal->Set(true);
    OnClosed.Raise(*this);
    _keepAliveWhileClosing.reset();
}

// Only the phase changes here; the state keeps its old value until BecomeClosed. This is why
// InvokeAsync and Send check the phase as well as the state.
void HubConnection::StartClose()
{
    if (_phase == Phase::Closing || _state == HubConnectionState::Initial || _state == HubConnectionState::Closed)
        return;
    _phase = Phase::Closing;
    _keepAliveTimer.Cancel();
    _serverTimeoutTimer.Cancel();
    _connectTimer.Cancel();
    _retryTimer.Cancel();
    FailPending("The connection was closed.");
    // Keeps the connection alive until the close has finished, even if the caller drops its last
    // reference. BecomeClosed clears it.
    _keepAliveWhileClosing = shared_from_this();
    if (_state == HubConnectionState::Connected && _socket) {
        _socket->Close();
        // A peer that does not answer the close within closeTimeout must not leave CloseAsync
        // waiting, so the socket is dropped and the close finished without it.
        _closeTimer.Start(_options.closeTimeout, [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->_phase == Phase::Closing) {
                self->_socket.reset();
                self->BecomeClosed();
            }
        });
        return;
    }
    // Nothing established yet: drop the attempt and report the close from the queue.
    DropSocket(false);
    // Posting lets CloseAsync return its task before OnClosed is raised.
    _dispatcher.Post([self = shared_from_this()] {
        if (self->_phase == Phase::Closing)
            self->BecomeClosed();
    });
}

Async::Task<void> HubConnection::CloseAsync()
{
    if (_state == HubConnectionState::Initial || _state == HubConnectionState::Closed)
        return Async::CompletedTask();
    auto signal = Done::Create(_dispatcher);
    // Registered before StartClose, because BecomeClosed only completes signals already in the
    // list. Further calls during a close add their own signal, and StartClose returns at once for
    // them.
    _closeSignals.push_back(signal);
    StartClose();
    return AwaitDone(std::move(signal));
}

// The first handler for a method creates its entry, and later ones are added to it. The returned
// id is needed to remove the handler with Off.
HubConnection::HandlerId HubConnection::On(std::string method, InvocationHandler handler)
{
    // A failing handler must not keep the others from their message.
    return _handlers[std::move(method)].Add([handler = std::move(handler)](MsgpackValue::List const& arguments) {
        try {
            handler(arguments);
        } catch (...) {
            Async::ReportFailure(std::current_exception());
        }
    });
}

// Unknown methods are ignored. The entry stays in the map even when its last handler goes, so a
// handler calling Off does not destroy the entry Dispatch is raising.
void HubConnection::Off(std::string const& method, HandlerId id)
{
    if (auto const it = _handlers.find(method); it != _handlers.end())
        it->second.Remove(id);
}

// The message is written during the call; only the result is awaited. A connection that is not
// open gives a failed task, whereas Send throws directly.
Async::Task<MsgpackValue> HubConnection::InvokeAsync(std::string method, MsgpackValue::List arguments)
{
    if (_state != HubConnectionState::Connected || _phase != Phase::Open)
        return FailedTask<MsgpackValue>(
            std::make_exception_ptr(HubConnectionError("Cannot invoke '" + method + "': the connection is " + ToString(_state) + ".")));
    // The counter is not reset on reconnect, so an id is not reused by a later connection of this
    // object.
    auto const id = std::to_string(++_nextInvocationId);
    auto completion = Completion::Create(_dispatcher);
    // Entered before writing, so that the completion has an entry to find however soon it arrives.
    _pending.emplace(id, completion);
    Write(InvocationMessage { {}, id, std::move(method), std::move(arguments), {} });
    return AwaitCompletion(std::move(completion));
}

// Without an invocation id the server sends no completion, so the caller learns nothing about the
// outcome.
void HubConnection::Send(std::string method, MsgpackValue::List arguments)
{
    if (_state != HubConnectionState::Connected || _phase != Phase::Open)
        throw HubConnectionError("Cannot send '" + method + "': the connection is " + ToString(_state) + ".");
    Write(InvocationMessage { {}, std::nullopt, std::move(method), std::move(arguments), {} });
}

std::string HubConnection::RenderMessage(HubMessage const& message)
{
    return MessagePackHubProtocol::Render(message);
}

// The connect number is tested first, so a stale release does not lower the count. With two
// callers waiting, the first release takes it from 2 to 1 and returns; the second reaches 0 and
// lets the frames through.
void HubConnection::ReleaseHeldFrames(std::uint64_t connect)
{
    // A wait of an earlier connect has nothing held any more.
    if (connect != _connects || _connectWaits == 0 || --_connectWaits > 0 || !_holdingFrames)
        return;
    // Must be cleared first, as the loop in ProcessFrames does not run while it is set.
    _holdingFrames = false;
    if (_phase == Phase::Open)
        ProcessFrames();
}

void HubConnection::ProcessFrames()
{
    // Event handlers may drop the last outside reference while the loop is still using members.
    auto self = shared_from_this();
    auto const attempt = _attempt;
    // Held frames stay in the reader, ahead of any that arrive later.
    while (attempt == _attempt && _phase == Phase::Open && !_holdingFrames) {
        // The budget belongs to one drain of the dispatcher, not to one call, so several socket
        // messages in the same drain share it. With a limit of 100, 250 waiting messages are
        // handled as 100, 100 and 50 over three drains.
        if (_budgetFrame != _dispatcher.DrainCount()) {
            _budgetFrame = _dispatcher.DrainCount();
            _handledThisFrame = 0;
        }
        // Checked before a frame is taken, so nothing has to be put back. A limit of 0 means no
        // limit.
        if (_options.maxMessagesPerFrame > 0 && _handledThisFrame >= _options.maxMessagesPerFrame)
            return ResumeNextFrame();
        HubMessage message;
        try {
            auto payload = _reader.Next();
            if (!payload)
                return;
            ++_handledThisFrame;
            message = MessagePackHubProtocol::Parse(*payload);
        } catch (std::exception const& error) {
            // Only reading and parsing are inside the try, so this covers bad input and not
            // exceptions from event handlers. The connection is given up rather than the one
            // message skipped.
            std::string const reason = std::string("Bad message from the server: ") + error.what();
            OnError.Raise(*this, reason);
            if (attempt == _attempt && _phase == Phase::Open)
                ConnectionLost(reason);
            return;
        }
        // A handler can return false to keep the message from Dispatch; it may also close the
        // connection, hence the check that follows.
        bool const process = OnMessage.Raise(*this, message);
        if (attempt != _attempt || _phase != Phase::Open)
            return;
        if (process)
            Dispatch(message);
    }
}

void HubConnection::ResumeNextFrame()
{
    // What is left stays in the reader, ahead of later frames; posted work runs in the next drain.
    if (std::exchange(_resumePosted, true))
        return;
    _dispatcher.Post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        // Cleared before processing, so that ProcessFrames can post again if the budget runs out
        // once more. While it is set, further calls add no second post.
        self->_resumePosted = false;
        if (self->_phase == Phase::Open)
            self->ProcessFrames();
    });
}

void HubConnection::Dispatch(HubMessage& message)
{
    if (auto* invocation = std::get_if<InvocationMessage>(&message)) {
        if (auto const it = _handlers.find(invocation->target); it != _handlers.end())
            it->second.Raise(invocation->arguments);
        // Client results are not offered; say so rather than leave the server waiting.
        if (invocation->invocationId && _phase == Phase::Open)
            Write(CompletionMessage { {}, *invocation->invocationId, "Client didn't provide a result.", std::nullopt });
    } else if (auto* completion = std::get_if<CompletionMessage>(&message)) {
        // An id that is no longer pending, for instance because FailPending already dealt with it,
        // is ignored.
        auto const it = _pending.find(completion->invocationId);
        if (it == _pending.end())
            return;
        auto signal = it->second;
        // Removed before signalling, so a repeated completion for the same id finds nothing.
        _pending.erase(it);
        if (completion->error)
            signal->Fail(std::make_exception_ptr(HubInvocationError(*completion->error)));
        else
            signal->Set(completion->result ? std::move(*completion->result) : MsgpackValue());
    } else if (auto* close = std::get_if<CloseMessage>(&message)) {
        auto const attempt = _attempt;
        std::string const reason = close->error ? "The server closed the connection with an error: " + *close->error
                                                : std::string("The server closed the connection.");
        if (close->error) {
            OnError.Raise(*this, reason);
            if (attempt != _attempt || _phase != Phase::Open)
                return;
        }
        if (close->allowReconnect) {
            ConnectionLost(reason);
        } else {
            // Without permission to reconnect the connection ends here, whatever delays are
            // configured. The socket is closed gracefully in the background while BecomeClosed
            // reports the end at once.
            DropSocket(true);
            BecomeClosed();
        }
    }
    // Pings only refresh the server time-out; stream messages and newer types are not ours to answer.
}

void HubConnection::Write(HubMessage const& message)
{
    // With no socket the message is dropped silently; InvokeAsync and Send refuse calls on a
    // connection that is not open before they get here.
    if (!_socket)
        return;
    _socket->Send(MessagePackHubProtocol::Write(message), false);
    _lastSent = _dispatcher.SteadyNow();
}

// Sending does not restart the timer; it only moves _lastSent. With an interval of 15 s and a last
// send at 100, the timer fires at 115. If something was sent at 110, no ping goes out and the
// timer is set for the remaining 10 s.
void HubConnection::ArmKeepAlive()
{
    double const due = _lastSent + _options.keepAliveInterval;
    _keepAliveTimer.Start(due - _dispatcher.SteadyNow(), [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || self->_phase != Phase::Open)
            return;
        if (self->_dispatcher.SteadyNow() + ClockSlack >= self->_lastSent + self->_options.keepAliveInterval)
            self->Write(PingMessage {});
        self->ArmKeepAlive();
    });
}

// Works like ArmKeepAlive, with received data moving _lastReceived. With a time-out of 30 s and
// data at 100 and 120, the timer fires at 130, finds the deadline is now 150 and waits 20 s more.
void HubConnection::ArmServerTimeout()
{
    double const due = _lastReceived + _options.serverTimeout;
    _serverTimeoutTimer.Start(due - _dispatcher.SteadyNow(), [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || self->_phase != Phase::Open)
            return;
        if (self->_dispatcher.SteadyNow() + ClockSlack < self->_lastReceived + self->_options.serverTimeout)
            return self->ArmServerTimeout();
        auto const attempt = self->_attempt;
        std::string const reason
            = "Server timeout elapsed without receiving a message from the server within " + Seconds(self->_options.serverTimeout) + " s.";
        self->OnError.Raise(*self, reason);
        // The error handler may already have closed or replaced the connection, and a newer one
        // must not be reported as lost.
        if (attempt == self->_attempt && self->_phase == Phase::Open)
            self->ConnectionLost(reason);
    });
}

void HubConnection::DropSocket(bool graceful)
{
    if (!_socket)
        return;
    if (graceful) {
        _socket->Close();
        // The socket has to stay alive to finish its close handshake. It is stored under the
        // number its callbacks carry, so OnSocketClose can find and erase it.
        _closingSockets[_attempt] = std::move(_socket);
        // Its close notice must not be taken for the next attempt's.
        ++_attempt;
    } else {
        _socket.reset();
    }
}

// The map is swapped out before anything is failed, so an invocation added in the meantime is
// neither failed by mistake nor able to disturb the loop.
void HubConnection::FailPending(std::string const& reason)
{
    auto const error = std::make_exception_ptr(HubConnectionError(reason));
    for (auto& [id, completion] : std::exchange(_pending, {}))
        completion->Fail(error);
}

void HubConnection::RaiseTransport(HubTransportEvent event)
{
    OnTransportEvent.Raise(*this, event);
}

} // namespace Platform::Net
