// Rasterizer: quads (plain, stretched, nine-sliced, filled), glyphs and clip rectangles.
#include "platform/sdl/Rasterizer.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/ui/SpriteLibrary.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {

// Replays a draw list onto an SDL renderer in command order, keeping a stack of clip rectangles as
// it goes. DrawQuad and DrawGlyph get their textures from SpriteFor and GlyphFor, which create
// them on first use and cache them. Tint is applied at each draw through colour and alpha
// modulation, so one texture serves every colour. The textures belong to the SDL renderer, so this
// object must be destroyed before it.
Rasterizer::Rasterizer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer)
    , _fonts(fonts)
{
}

Rasterizer::~Rasterizer()
{
    DropSprites();
    for (auto& [key, glyph] : _glyphs)
        if (glyph.texture)
            SDL_DestroyTexture(glyph.texture);
}

// Invalidates pointers returned by SpriteFor, so none may be held across a call that can reach
// this.
void Rasterizer::DropSprites()
{
    for (auto& [id, sprite] : _sprites)
        if (sprite.texture)
            SDL_DestroyTexture(sprite.texture);
    _sprites.clear();
}

Rasterizer::SpriteTexture const* Rasterizer::SpriteFor(std::uint32_t id)
{
    auto& library = Ui::SpriteLibrary::Instance();
    // A new generation makes the whole cache stale, whichever id is asked for, so this check comes
    // before the lookup.
    if (library.Generation() != _generation) {
        DropSprites();
        _generation = library.Generation();
    }
    // An entry without a texture records a failure, so an unusable id is tried once per generation
    // and not on every frame.
    if (auto it = _sprites.find(id); it != _sprites.end())
        return it->second.texture ? &it->second : nullptr;
    SpriteTexture entry;
    if (Ui::Bitmap const* bitmap = library.Find(Ui::Sprite::FromId(id))) {
        // The surface borrows the bitmap's pixels, which SDL takes as non-const. The row pitch is
        // four bytes per pixel, so a width of 100 gives 400. Creating the texture copies the
        // pixels, and the surface can be freed right after.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(bitmap->Pixels.data()), bitmap->Width, bitmap->Height, 32, bitmap->Width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
        entry.width = bitmap->Width;
        entry.height = bitmap->Height;
        // The order left, right, top, bottom is what DrawQuad indexes by.
        entry.border[0] = bitmap->Border.Left;
        entry.border[1] = bitmap->Border.Right;
        entry.border[2] = bitmap->Border.Top;
        entry.border[3] = bitmap->Border.Bottom;
    }
    auto& stored = _sprites[id] = entry;
    return stored.texture ? &stored : nullptr;
}

Rasterizer::GlyphTexture const* Rasterizer::GlyphFor(std::uint8_t face, char32_t codepoint, int pixels)
{
    // Codepoint from bit 24 up, face in bits 16 to 23, size in the low 16. 'A' (0x41) in face 1 at
    // 20 pixels gives 0x41010014. The mask keeps a large size out of the face bits.
    std::uint64_t const key = (static_cast<std::uint64_t>(codepoint) << 24) | (static_cast<std::uint64_t>(face) << 16)
        | static_cast<std::uint64_t>(pixels & 0xFFFF);
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second.texture ? &it->second : nullptr;
    // Bounds texture memory by emptying the whole cache, with no tracking of age. Glyph pointers
    // obtained earlier die here, so a caller must finish with one before asking for the next.
    if (_glyphs.size() > 8192) {
        for (auto& [k, glyph] : _glyphs)
            if (glyph.texture)
                SDL_DestroyTexture(glyph.texture);
        _glyphs.clear();
    }
    GlyphTexture entry;
    auto rendered = _fonts.Render(face, codepoint, pixels);
    if (rendered.Surface) {
        entry.texture = SDL_CreateTextureFromSurface(_renderer, rendered.Surface);
        entry.width = rendered.Surface->w;
        entry.height = rendered.Surface->h;
        entry.offsetY = rendered.OffsetY;
        SDL_FreeSurface(rendered.Surface);
        if (entry.texture)
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Stored even when rendering failed, so the glyph is not attempted again until the cache is
    // emptied.
    auto& stored = _glyphs[key] = entry;
    return stored.texture ? &stored : nullptr;
}

void Rasterizer::ApplyClip()
{
    if (_clips.empty()) {
        // A null rectangle switches clipping off.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    Ui::Rect const& r = _clips.back();
    SDL_Rect clip { static_cast<int>(std::floor(r.X)), static_cast<int>(std::floor(r.Y)), static_cast<int>(std::ceil(r.Width)),
        static_cast<int>(std::ceil(r.Height)) };
    if (clip.w <= 0 || clip.h <= 0)
        clip = { -1, -1, 1, 1 }; // an empty clip must hide everything, not nothing
    SDL_RenderSetClipRect(_renderer, &clip);
}

void Rasterizer::Draw(Ui::DrawList const& list)
{
    float const scale = list.Scale();
    // The clip is reset here and again at the end, so a list with unmatched pushes neither
    // inherits a clip nor leaves one behind.
    _clips.clear();
    ApplyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (auto const& command : list.Commands()) {
        switch (command.Kind) {
        case Ui::DrawKind::Quad:
            DrawQuad(command, scale);
            break;
        case Ui::DrawKind::Glyph:
            DrawGlyph(command);
            break;
        case Ui::DrawKind::PushClip:
            // Intersecting with the enclosing clip keeps a child inside its parent. The top of the
            // stack is therefore already the combined clip, and ApplyClip needs no other entry.
            _clips.push_back(_clips.empty() ? command.Bounds : Ui::Rect::Intersect(_clips.back(), command.Bounds));
            ApplyClip();
            break;
        case Ui::DrawKind::PopClip:
            // A pop without a matching push is ignored.
            if (!_clips.empty())
                _clips.pop_back();
            ApplyClip();
            break;
        }
    }
    _clips.clear();
    ApplyClip();
}

void Rasterizer::DrawQuad(Ui::DrawCommand const& c, float scale)
{
    Ui::Rect const& b = c.Bounds;
    if (b.Width <= 0 || b.Height <= 0 || c.Tint.A <= 0)
        return;
    // Sprite id 0 means a plain colour; a sprite whose texture is unavailable is also drawn as a
    // tinted rectangle.
    SpriteTexture const* sprite = c.Sprite ? SpriteFor(c.Sprite) : nullptr;
    if (!sprite) {
        SDL_SetRenderDrawColor(_renderer, c.Tint.R8(), c.Tint.G8(), c.Tint.B8(), c.Tint.A8());
        Ui::Rect r = b;
        if (c.Type == Ui::ImageType::Filled) {
            float const f = std::clamp(c.FillAmount, 0.f, 1.f);
            if (c.Fill == Ui::FillMethod::Horizontal)
                r.Width *= f;
            else {
                // Vertical fill grows from the bottom: at 0.25, a quad at Y 10 with height 100
                // becomes Y 85 with height 25.
                r.Y += r.Height * (1 - f);
                r.Height *= f;
            }
        }
        SDL_FRect const rect { r.X, r.Y, r.Width, r.Height };
        SDL_RenderFillRectF(_renderer, &rect);
        return;
    }
    // The texture is shared and keeps its last modulation, so both values are set before every
    // copy.
    SDL_SetTextureColorMod(sprite->texture, c.Tint.R8(), c.Tint.G8(), c.Tint.B8());
    SDL_SetTextureAlphaMod(sprite->texture, c.Tint.A8());
    if (c.Type == Ui::ImageType::Filled) {
        float const f = std::clamp(c.FillAmount, 0.f, 1.f);
        if (f <= 0)
            return;
        SDL_Rect src { 0, 0, sprite->width, sprite->height };
        SDL_FRect dst { b.X, b.Y, b.Width, b.Height };
        if (c.Fill == Ui::FillMethod::Horizontal) {
            // Source and destination are cut by the same fraction, so the image is uncovered and
            // not squeezed: a 64-pixel sprite at 0.25 shows its first 16 columns. The minimum of 1
            // keeps a tiny fraction from giving an empty source.
            src.w = std::max(1, static_cast<int>(std::lround(sprite->width * f)));
            dst.w = b.Width * f;
        } else {
            int const h = std::max(1, static_cast<int>(std::lround(sprite->height * f)));
            // Takes the lowest rows of the sprite, to match a destination that also keeps its
            // bottom edge.
            src.y = sprite->height - h;
            src.h = h;
            dst.y = b.Y + b.Height * (1 - f);
            dst.h = b.Height * f;
        }
        SDL_RenderCopyF(_renderer, sprite->texture, &src, &dst);
        return;
    }
    // A sliced image whose borders are all zero is simply stretched.
    bool const sliced
        = c.Type == Ui::ImageType::Sliced && (sprite->border[0] || sprite->border[1] || sprite->border[2] || sprite->border[3]);
    if (!sliced) {
        SDL_FRect const dst { b.X, b.Y, b.Width, b.Height };
        SDL_RenderCopyF(_renderer, sprite->texture, nullptr, &dst);
        return;
    }
    // Nine slices: corners keep their size in units (shrunk when the quad is smaller than them).
    float l = sprite->border[0] * scale, r = sprite->border[1] * scale, t = sprite->border[2] * scale, d = sprite->border[3] * scale;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so they meet without
    // overlapping and the middle column vanishes.
    if (l + r > b.Width) {
        float const k = b.Width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + d > b.Height) {
        float const k = b.Height / (t + d);
        t *= k;
        d *= k;
    }
    // Source edges stay in unscaled sprite pixels: width 64 with borders of 10 gives 0, 10, 54,
    // 64. Only the destination edges use the scaled borders.
    int const sx[4] = { 0, sprite->border[0], sprite->width - sprite->border[1], sprite->width };
    int const sy[4] = { 0, sprite->border[2], sprite->height - sprite->border[3], sprite->height };
    // Slice edges on whole pixels: the renderers round each slice's own position and size, so
    // fractional edges of neighbours could leave a one-pixel seam between them.
    float const dx[4] = { std::round(b.X), std::round(b.X + l), std::round(b.X + b.Width - r), std::round(b.X + b.Width) };
    float const dy[4] = { std::round(b.Y), std::round(b.Y + t), std::round(b.Y + b.Height - d), std::round(b.Y + b.Height) };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect const src { sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j] };
            SDL_FRect const dst { dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j] };
            // Skips slices emptied by a zero border or by the shrinking above.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
                continue;
            SDL_RenderCopyF(_renderer, sprite->texture, &src, &dst);
        }
}

void Rasterizer::DrawGlyph(Ui::DrawCommand const& c)
{
    // Rounding before the lookup lets sizes 15.6 and 16.2 share the 16-pixel texture.
    int const pixels = static_cast<int>(std::lround(c.FontPixels));
    if (pixels <= 0 || c.Tint.A <= 0)
        return;
    GlyphTexture const* glyph = GlyphFor(c.Face, c.Codepoint, pixels);
    if (!glyph)
        return;
    SDL_SetTextureColorMod(glyph->texture, c.Tint.R8(), c.Tint.G8(), c.Tint.B8());
    SDL_SetTextureAlphaMod(glyph->texture, c.Tint.A8());
    // Only the origin of Bounds is used. The size comes from the texture, so the glyph is copied
    // one to one on whole pixels and stays sharp, and offsetY lowers it to the common baseline.
    SDL_FRect const dst { std::round(c.Bounds.X), std::round(c.Bounds.Y) + glyph->offsetY, static_cast<float>(glyph->width),
        static_cast<float>(glyph->height) };
    SDL_RenderCopyF(_renderer, glyph->texture, nullptr, &dst);
}

} // namespace Platform::Sdl
