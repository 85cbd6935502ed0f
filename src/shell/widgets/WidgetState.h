// WidgetState: the animation state shared by fading panels, two-state buttons and sliding panels.
#pragma once

#include <cstdint>

namespace UI {

enum class WidgetState : std::int32_t { Nothing = 0, Show = 1, Hide = 2 };

} // namespace UI
