// AbortConnectionMessage: why the server ends a battle session, payload of the "AbortConnection" event.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct AbortConnectionMessage {
    std::string Message;

    // The reasons the server sends; the battle compares reasons by their text.
    static AbortConnectionMessage const InvalidToken;
    static AbortConnectionMessage const InvalidStep;
    static AbortConnectionMessage const SessionTimedOut;
    static AbortConnectionMessage const InternalServerError;

    AbortConnectionMessage() = default;
    explicit AbortConnectionMessage(std::string message)
        : Message(std::move(message))
    {
    }
    // Reads [message]; throws MsgpackSerializationException on a malformed payload.
    explicit AbortConnectionMessage(Platform::Net::MsgpackValue const& msgpackObject);

    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Message", &AbortConnectionMessage::Message));
    }
};

} // namespace Data::Models::PveHub
