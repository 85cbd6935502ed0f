// StepResponseMessage: reading by position and the JSON text form.
#include "hubs/pve/StepResponseMessage.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

StepResponseMessage::StepResponseMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Turn = reader.Int32(0);
        TimeMicroseconds = reader.Int64(1);
        Changes = reader.List<MatchCollection>(2);
        Actions = reader.List<ActionInfo>(3);
        Result = reader.NullableText(4);
        PlayerAbilities = reader.List<AbilityInfo>(5);
        EnemyAbilities = reader.List<AbilityInfo>(6);
        AbilityActions = reader.List<GenericAbilityActionInfo>(7);
        Timeout = reader.Bool(8);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string StepResponseMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
