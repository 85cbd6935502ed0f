// HeroModel: reading by position (its stats through the REST model's positional form) and the JSON text form.
#include "hubs/pve/HeroModel.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

HeroModel::HeroModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<HeroModel>::Read(msgpackObject, *this);
}

std::string HeroModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
