// GenericAbilityActionInfo: reading by position and the JSON text form.
#include "hubs/pve/GenericAbilityActionInfo.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

GenericAbilityActionInfo::GenericAbilityActionInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<GenericAbilityActionInfo>::Read(msgpackObject, *this);
}

std::string GenericAbilityActionInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
