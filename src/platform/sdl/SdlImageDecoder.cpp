// SdlImageDecoder: decoding from memory and converting to the toolkit's byte order.
#include "platform/sdl/SdlImageDecoder.h"

#include "platform/ui/ImageDecodeError.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace Platform::Sdl {

namespace {
// Turns an encoded picture in memory into tightly packed R, G, B, A rows. The bytes are wrapped as
// an SDL stream, loaded in the format they carry, converted to RGBA32 and copied out. Surfaces sit
// in owning pointers, so a throw partway frees them, and SDL failures leave through one throwing
// helper.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
} // namespace

void SdlImageDecoder::Fail(char const* reason) const
{
    // Built before the cleanup below, because reason points into the error text SDL keeps for this
    // thread.
    Ui::ImageDecodeError error(reason ? reason : "unknown");
    if (std::this_thread::get_id() != _home)
        SDL_TLSCleanup();
    throw error;
}

Ui::Bitmap SdlImageDecoder::Decode(std::span<std::uint8_t const> encoded) const
{
    if (encoded.empty())
        throw Ui::ImageDecodeError("no bytes");
    // SDL_RWFromConstMem takes its length as an int, so the cast below needs this bound.
    if (encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw Ui::ImageDecodeError("picture too large");
    SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!source)
        Fail(SDL_GetError());
    // The 1 makes SDL_image close the stream, on failure as well as on success.
    Surface loaded(IMG_Load_RW(source, 1));
    if (!loaded)
        Fail(IMG_GetError());
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        Fail(SDL_GetError());
    Ui::Bitmap bitmap;
    bitmap.Width = rgba->w;
    bitmap.Height = rgba->h;
    auto const row = static_cast<std::size_t>(rgba->w) * 4;
    bitmap.Pixels.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_LockSurface(rgba.get()) != 0)
        Fail(SDL_GetError());
    auto const* pixels = static_cast<std::uint8_t const*>(rgba->pixels);
    // Rows are copied singly because the surface's pitch may exceed its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bitmap.Pixels.data() + row * static_cast<std::size_t>(y), pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return bitmap;
}

} // namespace Platform::Sdl
