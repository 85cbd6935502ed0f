// ColorModel: reading by position and the JSON text form.
#include "hubs/pve/ColorModel.h"

#include "hubs/pve/PositionalBinder.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::PveHub {

ColorModel::ColorModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<ColorModel>::Read(msgpackObject, *this);
}

std::string ColorModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
