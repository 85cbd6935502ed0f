// TimerInfo: reading by position and the JSON text form.
#include "hubs/pve/TimerInfo.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

TimerInfo::TimerInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        SessionRemainingMilliseconds = reader.Int64(0);
        StepRemainingMilliseconds = reader.Int64(1);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string TimerInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
