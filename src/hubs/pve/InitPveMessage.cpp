// InitPveMessage: reading by position and the JSON text form.
#include "hubs/pve/InitPveMessage.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

InitPveMessage::InitPveMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<InitPveMessage>::Read(msgpackObject, *this);
}

std::string InitPveMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
