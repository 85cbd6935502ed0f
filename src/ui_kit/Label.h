// Label: a text filling its box, in the type scale and the palette, shrinking to fit.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Palette.h"
#include "ui_kit/TypeScale.h"

#include <string>

namespace Runeholm::UiKit {

struct TextStyle {
    float Size = TypeScale::Body;
    Platform::Ui::Color Ink = Palette::Parchment;
    Platform::Ui::TextAnchor Alignment = Platform::Ui::TextAnchor::MiddleCenter;
    bool Bold = false;
    // A one-line text (a name, an amount) shrinks rather than breaking.
    bool Wrap = true;
};

// A child "Text" stretched over `box` (less the insets). Best fit is on: the text keeps its size
// while it fits and shrinks down to TypeScale::SmallestShare of it when it would not, so a longer
// translation or a large amount stays inside its box.
Platform::Ui::Text& Label(
    Platform::Engine::Engine& engine, Platform::Engine::GameObject& box, std::string text, TextStyle style = {}, Insets insets = {});

// Applies a style to a text made elsewhere (an input field's text and placeholder).
void ApplyStyle(Platform::Ui::Text& text, TextStyle const& style);

} // namespace Runeholm::UiKit
