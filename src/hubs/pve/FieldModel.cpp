// FieldModel: reading by position and the JSON text form.
#include "hubs/pve/FieldModel.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

#include <stdexcept>

namespace Data::Models::PveHub {

FieldModel::FieldModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        for (auto const& row : reader.ListAt(0)) {
            if (row.IsNil())
                throw std::invalid_argument("nil row in the board");
            std::vector<std::int32_t> cells;
            cells.reserve(row.AsList().size());
            for (auto const& cell : row.AsList()) {
                cells.push_back(PositionalReader::ToInt32(cell));
            }
            Items.push_back(std::move(cells));
        }
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string FieldModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
