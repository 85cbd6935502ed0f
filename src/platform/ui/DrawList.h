// DrawList: one frame's drawing, in window pixels (origin top-left, y down), in painting order.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace Platform::Ui {

enum class DrawKind : std::uint8_t { Quad, Glyph, PushClip, PopClip };

// How a quad uses its sprite: stretched whole, nine-sliced by the sprite's own borders, or cut
// to a fill amount.
enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical };

struct DrawCommand {
    DrawKind Kind = DrawKind::Quad;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    std::uint8_t Face = 0; // glyph: font face index
    std::uint32_t Sprite = 0; // quad: sprite id, 0 for a plain rectangle
    char32_t Codepoint = 0; // glyph
    float FontPixels = 0; // glyph: font size in pixels
    float FillAmount = 1; // quad
    Rect Bounds; // quad and clip: the area; glyph: pen x and line top, advance and line height
    Color Tint;
};

class DrawList {
public:
    void Clear() { _commands.clear(); }
    void Add(DrawCommand const& command) { _commands.push_back(command); }
    void Reserve(std::size_t n) { _commands.reserve(n); }
    std::vector<DrawCommand> const& Commands() const { return _commands; }
    std::size_t Size() const { return _commands.size(); }
    // Window pixels per canvas unit, for the parts of a frame that keep their size in units.
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

private:
    std::vector<DrawCommand> _commands;
    float _scale = 1;
};

} // namespace Platform::Ui
