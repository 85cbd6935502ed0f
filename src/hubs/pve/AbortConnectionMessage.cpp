// AbortConnectionMessage: the four known reasons, reading by position and the JSON text form.
#include "hubs/pve/AbortConnectionMessage.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

// Defines the shared abort reasons, reads a received reason by position through PositionalBinder
// and writes it as JSON text. The reasons are set up during static initialisation, so static
// initialisers in other source files must not rely on them.
AbortConnectionMessage const AbortConnectionMessage::InvalidToken { std::string("Invalid token") };
AbortConnectionMessage const AbortConnectionMessage::InvalidStep { std::string("Invalid step") };
AbortConnectionMessage const AbortConnectionMessage::SessionTimedOut { std::string("Session timed out") };
AbortConnectionMessage const AbortConnectionMessage::InternalServerError { std::string("Internal server error") };

AbortConnectionMessage::AbortConnectionMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    // Fills Message in place from element 0, as JsonMembers lists it first.
    PositionalBinder<AbortConnectionMessage>::Read(msgpackObject, *this);
}

std::string AbortConnectionMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
