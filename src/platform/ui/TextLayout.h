// TextLayout: places the glyphs of styled runs in a rectangle (wrapping, alignment, best fit).
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/IFontMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Vector2.h"

#include <cstdint>
#include <vector>

namespace Platform::Ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    float FontSize = 32;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    float LineSpacing = 1;
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;
    Vector2 Extent; // the rectangle's size, in units
};

struct LaidGlyph {
    float X = 0; // pen position, units from the rectangle's top-left, y down
    float Y = 0; // top of the line
    float Size = 0; // font size of this glyph
    float Advance = 0;
    float LineHeight = 0;
    char32_t Codepoint = 0;
    std::uint8_t Face = 0;
    bool HasTint = false;
    Color Tint;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> Glyphs;
    float FontSize = 0; // the size used (the best-fit choice when best fit is on)
    Vector2 Preferred; // widest line and total height at that size
    bool Fits = true;
};

class TextLayout {
public:
    static TextLayoutResult Build(std::vector<TextRun> const& runs, TextSettings const& settings, IFontMetrics& metrics);
};

} // namespace Platform::Ui
