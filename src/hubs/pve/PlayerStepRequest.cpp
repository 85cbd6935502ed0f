// PlayerStepRequest: the move's log text and its array form.
#include "hubs/pve/PlayerStepRequest.h"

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
    MsgpackValue::List path;
    path.reserve(Path.size());
    for (auto const& cell : Path)
        path.emplace_back(cell.toMsgpack());
    MsgpackValue::List heroes;
    heroes.reserve(Heroes.size());
    for (auto const& hero : Heroes)
        heroes.emplace_back(hero.toMsgpack());
    return { Enemy, Item.toMsgpack(), std::move(path), std::move(heroes) };
}

} // namespace Data::Models::PveHub
