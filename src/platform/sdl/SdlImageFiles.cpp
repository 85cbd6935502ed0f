// SdlImageFiles: IMG_Load, conversion to RGBA and a box filter down to the size asked for.
#include "platform/sdl/SdlImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::Sdl {

// Loads a picture file as RGBA and shrinks it to fit the given bounds, keeping its proportions. A
// picture that already fits is copied unscaled; otherwise each output pixel averages a block of
// source pixels. A file that cannot be loaded or converted gives an empty optional.
std::optional<Ui::Bitmap> SdlImageFiles::Load(std::filesystem::path const& path, int maxWidth, int maxHeight)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    SDL_LockSurface(rgba);
    int const w = rgba->w, h = rgba->h;
    // The 1.0 prevents enlarging. A 4000x3000 picture in 1000x1000 takes min(1, 0.25, 0.333) =
    // 0.25 and becomes 1000x750.
    double const scale = std::min({ 1.0, static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h });
    Ui::Bitmap bitmap;
    // A very thin picture could round to nothing: 4000x2 at scale 0.025 has height 0.05, which is
    // raised to 1.
    bitmap.Width = std::max(1, static_cast<int>(std::lround(w * scale)));
    bitmap.Height = std::max(1, static_cast<int>(std::lround(h * scale)));
    bitmap.Pixels.resize(static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height) * 4);
    auto const* source = static_cast<std::uint8_t const*>(rgba->pixels);
    if (bitmap.Width == w && bitmap.Height == h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(&bitmap.Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4],
                source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return bitmap;
    }
    // Each output pixel averages the source pixels it covers (alpha-weighted colour).
    for (int y = 0; y < bitmap.Height; ++y) {
        // Integer division makes neighbouring ranges meet without gaps or overlap: 5 rows into 2
        // give rows 0-1 and 2-4.
        int y0 = y * h / bitmap.Height, y1 = std::max(y0 + 1, (y + 1) * h / bitmap.Height);
        for (int x = 0; x < bitmap.Width; ++x) {
            int x0 = x * w / bitmap.Width, x1 = std::max(x0 + 1, (x + 1) * w / bitmap.Width);
            double sum[4] = { 0, 0, 0, 0 };
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    auto const* p = source + static_cast<size_t>(sy) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(sx) * 4;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            auto* out = &bitmap.Pixels[(static_cast<size_t>(y) * static_cast<size_t>(bitmap.Width) + static_cast<size_t>(x)) * 4];
            int const count = (y1 - y0) * (x1 - x0);
            // Dividing by the alpha sum keeps transparent pixels from tinting the result: opaque
            // red beside clear green stays 255 red, with alpha 127.5 rounded to 128. A wholly
            // transparent block becomes 0.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] + 0.5 : 0);
            out[3] = static_cast<std::uint8_t>(sum[3] / count + 0.5);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

} // namespace Platform::Sdl
