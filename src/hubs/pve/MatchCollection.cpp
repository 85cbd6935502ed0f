// MatchCollection: reading by position and the JSON text form.
#include "hubs/pve/MatchCollection.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

MatchCollection::MatchCollection(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<MatchCollection>::Read(msgpackObject, *this);
}

std::string MatchCollection::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
