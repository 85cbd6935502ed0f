// TextButton: a sliced button sprite with its caption.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "ui_kit/TypeScale.h"

#include <string>

namespace Runeholm::UiKit {

enum class ButtonStyle {
    Gold, // the main action
    Blue, // a second choice
    Green, // go on, update
    Red, // leave, log out
    Light, // a quiet choice on the light panel
};

// Turns the placed object into a button: its sprite, a caption "Text" in the style's ink (best
// fit, one line), and the Button that takes the taps.
Platform::Ui::Button& TextButton(Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, ButtonStyle style,
    std::string caption, float size = TypeScale::Button);

} // namespace Runeholm::UiKit
