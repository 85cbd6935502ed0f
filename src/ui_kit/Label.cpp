// Label: styling texts.
#include "ui_kit/Label.h"

#include <algorithm>
#include <cmath>

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Copies a style onto a text component and sets its best-fit range. Label creates the child and
// passes it through ApplyStyle, so texts made here and texts made elsewhere follow the same rules.
void ApplyStyle(Text& text, TextStyle const& style)
{
    text.FontSize = style.Size;
    text.SetColor(style.Ink);
    text.Alignment = style.Alignment;
    text.Style = style.Bold ? FontStyle::Bold : FontStyle::Normal;
    text.Wrap = style.Wrap;
    text.BestFit = true;
    text.MaxSize = static_cast<int>(std::lround(style.Size));
    // The lower bound never drops under 10, even when the share of a small size would.
    text.MinSize = std::max(10, static_cast<int>(std::lround(style.Size * TypeScale::SmallestShare)));
}

Text& Label(Platform::Engine::Engine& engine, Platform::Engine::GameObject& box, std::string text, TextStyle style, Insets insets)
{
    auto& label = Stretched(engine, "Text", box, insets).AddComponent<Text>(std::move(text), style.Size, style.Alignment);
    ApplyStyle(label, style);
    return label;
}

} // namespace Runeholm::UiKit
