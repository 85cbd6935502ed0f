// HubMessage: the messages of the hub protocol, one plain struct per message type.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Net {

using HubHeaders = std::map<std::string, std::string>;

enum class HubMessageType : std::int64_t {
    Invocation = 1,
    StreamItem = 2,
    Completion = 3,
    StreamInvocation = 4,
    CancelInvocation = 5,
    Ping = 6,
    Close = 7,
};

// A call of a hub method; without an invocation id the caller expects no completion.
struct InvocationMessage {
    HubHeaders headers;
    std::optional<std::string> invocationId;
    std::string target;
    MsgpackValue::List arguments;
    std::vector<std::string> streamIds;
    friend bool operator==(InvocationMessage const&, InvocationMessage const&) = default;
};

struct StreamItemMessage {
    HubHeaders headers;
    std::string invocationId;
    MsgpackValue item;
    friend bool operator==(StreamItemMessage const&, StreamItemMessage const&) = default;
};

// The end of an invocation: an error, a result, or neither (a void method).
struct CompletionMessage {
    HubHeaders headers;
    std::string invocationId;
    std::optional<std::string> error;
    std::optional<MsgpackValue> result;
    friend bool operator==(CompletionMessage const&, CompletionMessage const&) = default;
};

struct StreamInvocationMessage {
    HubHeaders headers;
    std::string invocationId;
    std::string target;
    MsgpackValue::List arguments;
    std::vector<std::string> streamIds;
    friend bool operator==(StreamInvocationMessage const&, StreamInvocationMessage const&) = default;
};

struct CancelInvocationMessage {
    HubHeaders headers;
    std::string invocationId;
    friend bool operator==(CancelInvocationMessage const&, CancelInvocationMessage const&) = default;
};

struct PingMessage {
    friend bool operator==(PingMessage const&, PingMessage const&) = default;
};

struct CloseMessage {
    std::optional<std::string> error;
    bool allowReconnect = false;
    friend bool operator==(CloseMessage const&, CloseMessage const&) = default;
};

// A well-formed message of a type this side does not speak (newer protocol features); skipped.
struct UnknownMessage {
    std::int64_t type = 0;
    friend bool operator==(UnknownMessage const&, UnknownMessage const&) = default;
};

using HubMessage = std::variant<InvocationMessage, StreamItemMessage, CompletionMessage, StreamInvocationMessage, CancelInvocationMessage,
    PingMessage, CloseMessage, UnknownMessage>;

} // namespace Platform::Net
