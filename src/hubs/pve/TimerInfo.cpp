// TimerInfo: reading by position and the JSON text form.
#include "hubs/pve/TimerInfo.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

TimerInfo::TimerInfo(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<TimerInfo>::Read(msgpackObject, *this);
}

std::string TimerInfo::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
