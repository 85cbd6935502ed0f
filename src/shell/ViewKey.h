// ViewKey and ViewLayer: which view template, and on which of the stacked display layers.
#pragma once

#include <cstdint>
#include <string>

namespace UI {

// The City's screens follow the maintenance screen; each is shown only once its template exists.
enum class ViewKey : std::int32_t {
    None = -1,
    MaintenanceScreen = 0,
    Heroes = 1,
    Teams = 2,
    ToBattle = 3,
    Expeditions = 4,
    AltarCreation = 5,
    AltarSacrifice = 6,
    EnergyShop = 7,
    Profile = 8,
};
enum class ViewLayer : std::int32_t { Screen = 0, Window = 1, Notification = 2 };

inline std::string ToString(ViewKey key)
{
    switch (key) {
    case ViewKey::None:
        return "None";
    case ViewKey::MaintenanceScreen:
        return "MaintenanceScreen";
    case ViewKey::Heroes:
        return "Heroes";
    case ViewKey::Teams:
        return "Teams";
    case ViewKey::ToBattle:
        return "ToBattle";
    case ViewKey::Expeditions:
        return "Expeditions";
    case ViewKey::AltarCreation:
        return "AltarCreation";
    case ViewKey::AltarSacrifice:
        return "AltarSacrifice";
    case ViewKey::EnergyShop:
        return "EnergyShop";
    case ViewKey::Profile:
        return "Profile";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

inline std::string ToString(ViewLayer layer)
{
    switch (layer) {
    case ViewLayer::Screen:
        return "Screen";
    case ViewLayer::Window:
        return "Window";
    case ViewLayer::Notification:
        return "Notification";
    }
    return std::to_string(static_cast<std::int32_t>(layer));
}

} // namespace UI
