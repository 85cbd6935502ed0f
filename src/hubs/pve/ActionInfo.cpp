// ActionInfo: reading by position and the JSON text form.
#include "hubs/pve/ActionInfo.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

ActionInfo::ActionInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        IsPlayer = reader.Bool(0);
        Index = reader.Int32(1);
        IsPlayerTarget = reader.Bool(2);
        Target = reader.Int32(3);
        Multiplier = reader.Double(4);
        Change = reader.Int32(5);
        Health = reader.Int32(6);
        UsedAbility = reader.Bool(7);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string ActionInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
