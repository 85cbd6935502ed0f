// FieldIndex: its positional and text forms.
#include "hubs/pve/FieldIndex.h"

#include "hubs/pve/PositionalBinder.h"

namespace Data::Models::PveHub {

// Converts a board cell between its two-element array and its members, and writes it as bracketed
// text.
FieldIndex::FieldIndex(Platform::Net::MsgpackValue const& msgpackObject)
{
    PositionalBinder<FieldIndex>::Read(msgpackObject, *this);
}

std::string FieldIndex::ToString() const
{
    // Count first, then character; braces here would make a two-character string instead.
    std::string text(1, '[');
    return text.append(std::to_string(Row)).append(1, ',').append(std::to_string(Column)).append(1, ']');
}

Platform::Net::MsgpackValue::List FieldIndex::toMsgpack() const
{
    return PositionalBinder<FieldIndex>::WriteList(*this);
}

} // namespace Data::Models::PveHub
