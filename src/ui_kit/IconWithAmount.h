// IconWithAmount: a currency's (or a resource's) icon with its amount beside it.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "ui_kit/TypeScale.h"

namespace Runeholm::UiKit {

// Paints the placed object as a dark inset with the icon at its left, square to its height, and
// the amount right-aligned after it; returns the amount's text. A layout element gives groups
// the object's current size.
Platform::Ui::Text& IconWithAmount(
    Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, char const* icon, float size = TypeScale::Title * 0.75f);

} // namespace Runeholm::UiKit
