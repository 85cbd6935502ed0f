// Text: a label in its rectangle (TTF fonts, size, style, alignment, wrapping, best fit, rich text).
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace Platform::Ui {

// The layout is kept until the text, a setting or the rectangle's size changes, so an unchanged
// label costs only its glyph commands each frame. With BestFit the size used is the largest whole
// size from MinSize to MaxSize at which the text fits; FontSizeUsedForBestFit reports it in window
// pixels, as drawn.
class Text final : public Engine::Cloneable<Text, Graphic> {
public:
    float FontSize = 40;
    FontStyle Style = FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;
    bool RichText = true;
    float LineSpacing = 1;

    Text() = default;
    explicit Text(std::string text, float size = 40, TextAnchor alignment = TextAnchor::MiddleCenter)
        : FontSize(size)
        , Alignment(alignment)
        , _text(std::move(text))
    {
    }

    std::string const& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The size chosen at the last layout, in window pixels.
    float FontSizeUsedForBestFit() const;
    // The text's natural size at its rectangle's width (units).
    Vector2 PreferredSize() const;
    Vector2 PreferredSize(float width) const;
    // The layout at the rectangle's current size (runs the layout when something changed).
    TextLayoutResult const& Layout() const;

    void Populate(DrawContext& context, Rect canvasRect) override;

private:
    TextLayoutResult const& LayoutAt(Vector2 extent) const;

    std::string _text;
    struct Cache {
        std::string text;
        TextSettings settings;
        FontStyle style = FontStyle::Normal;
        bool rich = true;
        bool valid = false;
        TextLayoutResult result;
    };
    mutable Cache _cache;
};

} // namespace Platform::Ui
