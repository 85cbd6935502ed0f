// FieldIndex: its positional and text forms.
#include "hubs/pve/FieldIndex.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"

namespace Data::Models::PveHub {

FieldIndex::FieldIndex(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Row = reader.Int32(0);
        Column = reader.Int32(1);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string FieldIndex::ToString() const
{
    return "[" + std::to_string(Row) + "," + std::to_string(Column) + "]";
}

Platform::Net::MsgpackValue::List FieldIndex::toMsgpack() const
{
    return { Row, Column };
}

} // namespace Data::Models::PveHub
