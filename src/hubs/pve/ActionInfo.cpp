// ActionInfo: reading by position and the JSON text form.
#include "hubs/pve/ActionInfo.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

ActionInfo::ActionInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<ActionInfo>::Read(msgpackObject, *this);
}

std::string ActionInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
