// InitPveMessage: reading by position and the JSON text form.
#include "hubs/pve/InitPveMessage.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

InitPveMessage::InitPveMessage(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Id = reader.Guid(0);
        TimeMicroseconds = reader.Int64(1);
        Field = reader.Object<FieldModel>(2);
        PlayerArmy = reader.List<HeroModel>(3);
        EnemyArmy = reader.List<HeroModel>(4);
        SessionDurationSeconds = reader.Int64(5);
        StepDurationSeconds = reader.Int64(6);
        Colors = reader.List<ColorModel>(7);
        ClientStepDurationSeconds = reader.Int64(8);
        StepsOnReconnection = reader.List<StepResponseMessage>(9);
        StepStartMicroseconds = reader.Int64(10);
        Timers = reader.Object<TimerInfo>(11);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string InitPveMessage::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
