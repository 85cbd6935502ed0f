// IFontMetrics: glyph advances and line metrics of the UI's font set, per unit of font size.
#pragma once

#include <cstdint>

namespace Platform::Ui {

enum class FontStyle : std::uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct GlyphMetrics {
    float Advance = 0; // for a font size of 1
    std::uint8_t Face = 0; // the face that has the glyph (fallbacks included)
};

// Metrics scale linearly with the font size, so text is laid out in the canvas's units and only
// rasterised at the window's pixel size.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual GlyphMetrics Glyph(char32_t codepoint, FontStyle style) = 0;
    virtual float LineHeight() const = 0;
    virtual float Ascent() const = 0;
};

} // namespace Platform::Ui
