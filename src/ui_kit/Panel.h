// Panel: a framed surface behind a group of parts (popup windows, cards, bars) or a veil.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Runeholm::UiKit {

enum class PanelStyle {
    Framed, // the gold-framed blue panel: popups, headers
    Dark, // a darker inset: cards inside a screen, amounts
    Parchment, // the light panel
    Field, // an input field's well
    Veil, // a plain dimming over the whole screen (takes the pointer)
};

// Paints the object as a panel (nine-sliced, so any size keeps its frame).
Platform::Ui::Image& Panel(Platform::Engine::GameObject& object, PanelStyle style = PanelStyle::Framed);

} // namespace Runeholm::UiKit
