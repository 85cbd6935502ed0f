// CityNavigation: the table of the City's screens.
#include "city/CityNavigation.h"

namespace UI::City {

// Hands out a fixed table that pairs a screen's key with its caption, as a span over constant
// data.
std::span<CityNavigation::Entry const> CityNavigation::Entries()
{
    // Static storage keeps the returned span valid after the call.
    static constexpr Entry entries[] = {
        { ViewKey::Heroes, "Герои" },
        { ViewKey::Teams, "Команды" },
        { ViewKey::ToBattle, "В бой" },
        { ViewKey::Expeditions, "Походы" },
        { ViewKey::AltarCreation, "Алтарь создания" },
        { ViewKey::AltarSacrifice, "Алтарь жертвоприношения" },
        { ViewKey::EnergyShop, "Магазин энергии" },
        { ViewKey::Profile, "Профиль" },
    };
    return entries;
}

} // namespace UI::City
