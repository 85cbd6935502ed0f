// PlayerStepRequest: the move's log text and its array form.
#include "hubs/pve/PlayerStepRequest.h"

#include "hubs/pve/PositionalBinder.h"

namespace Data::Models::PveHub {

using Platform::Net::MsgpackValue;

std::string PlayerStepRequest::ToString() const
{
    std::string text = "цель: " + std::to_string(Enemy) + "; ";
    text += "ход: " + Item.ToString() + " => ";
    for (auto const& cell : Path)
        text += cell.ToString() + " => ";
    // The last separator goes (with no path, the one after the starting cell).
    text.resize(text.size() - 4);
    text += "; активация: ";
    for (auto const& hero : Heroes)
        text += hero.ToString() + ",";
    return text;
}

MsgpackValue::List PlayerStepRequest::ToMsgpack() const
{
    return PositionalBinder<PlayerStepRequest>::WriteList(*this);
}

} // namespace Data::Models::PveHub
