// MatchCollection: reading by position and the JSON text form.
#include "hubs/pve/MatchCollection.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

MatchCollection::MatchCollection(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Field = reader.Object<FieldModel>(0);
        Matches = reader.List<Match>(1);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string MatchCollection::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
