// AbilityInfo: reading by position and the JSON text form.
#include "hubs/pve/AbilityInfo.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

AbilityInfo::AbilityInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Index = reader.Int32(0);
        CooldownTurn = reader.Int32(1);
        CanActivate = reader.Bool(2);
        WillBeActivated = reader.Bool(3);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string AbilityInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
