// FieldModel: reading by position and the JSON text form.
#include "hubs/pve/FieldModel.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

FieldModel::FieldModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<FieldModel>::Read(msgpackObject, *this);
}

std::string FieldModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
