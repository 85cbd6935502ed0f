// Rasterizer: draws a draw list onto an SDL renderer, caching sprite and glyph textures.
#pragma once

#include "platform/ui/DrawList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Sdl {

class FontLibrary;

// One rasterizer per SDL renderer (textures belong to it). Glyphs are cached per face, pixel size
// and code point, sprites per name; a library that registers new pictures invalidates sprites.
class Rasterizer {
public:
    Rasterizer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~Rasterizer();
    Rasterizer(Rasterizer const&) = delete;
    Rasterizer& operator=(Rasterizer const&) = delete;

    void Draw(Ui::DrawList const& list);
    std::size_t CachedGlyphs() const { return _glyphs.size(); }

private:
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int border[4] = { 0, 0, 0, 0 }; // left, right, top, bottom
    };
    struct GlyphTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int offsetY = 0;
    };
    SpriteTexture const* SpriteFor(std::uint32_t id);
    GlyphTexture const* GlyphFor(std::uint8_t face, char32_t codepoint, int pixels);
    void DrawQuad(Ui::DrawCommand const& command, float scale);
    void DrawGlyph(Ui::DrawCommand const& command);
    void ApplyClip();
    void DropSprites();

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    unsigned _generation = 0;
    std::unordered_map<std::uint32_t, SpriteTexture> _sprites;
    std::unordered_map<std::uint64_t, GlyphTexture> _glyphs;
    std::vector<Ui::Rect> _clips;
};

} // namespace Platform::Sdl
