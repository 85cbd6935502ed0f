// AbortConnectionMessage: the four known reasons, reading by position and the JSON text form.
#include "hubs/pve/AbortConnectionMessage.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

AbortConnectionMessage const AbortConnectionMessage::InvalidToken { std::string("Invalid token") };
AbortConnectionMessage const AbortConnectionMessage::InvalidStep { std::string("Invalid step") };
AbortConnectionMessage const AbortConnectionMessage::SessionTimedOut { std::string("Session timed out") };
AbortConnectionMessage const AbortConnectionMessage::InternalServerError { std::string("Internal server error") };

AbortConnectionMessage::AbortConnectionMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Message = reader.Text(0);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string AbortConnectionMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
