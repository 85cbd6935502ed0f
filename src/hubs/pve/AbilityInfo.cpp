// AbilityInfo: reading by position and the JSON text form.
#include "hubs/pve/AbilityInfo.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

AbilityInfo::AbilityInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<AbilityInfo>::Read(msgpackObject, *this);
}

std::string AbilityInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
