// Match: reading by position and the JSON text form.
#include "hubs/pve/Match.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

Match::Match(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<Match>::Read(msgpackObject, *this);
}

std::string Match::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
