// StepResponseMessage: reading by position and the JSON text form.
#include "hubs/pve/StepResponseMessage.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

StepResponseMessage::StepResponseMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<StepResponseMessage>::Read(msgpackObject, *this);
}

std::string StepResponseMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
