// ViewKey and ViewLayer: which view template, and on which of the stacked display layers.
#pragma once

#include <cstdint>
#include <string>

namespace UI {

enum class ViewKey : std::int32_t { None = -1, MaintenanceScreen = 0 };
enum class ViewLayer : std::int32_t { Screen = 0, Window = 1, Notification = 2 };

inline std::string ToString(ViewKey key)
{
    switch (key) {
    case ViewKey::None: return "None";
    case ViewKey::MaintenanceScreen: return "MaintenanceScreen";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

inline std::string ToString(ViewLayer layer)
{
    switch (layer) {
    case ViewLayer::Screen: return "Screen";
    case ViewLayer::Window: return "Window";
    case ViewLayer::Notification: return "Notification";
    }
    return std::to_string(static_cast<std::int32_t>(layer));
}

} // namespace UI
