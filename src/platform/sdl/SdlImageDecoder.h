// SdlImageDecoder: SDL_image reads encoded pictures into RGBA bitmaps.
#pragma once

#include "platform/ui/IImageDecoder.h"

#include <thread>

namespace Platform::Sdl {

// Needs no SDL subsystem: SDL_image decodes from memory on whichever thread calls it, and SDL
// keeps its error text per thread. SDL frees that text only on threads it made itself, so a
// failure on another thread than the one that made the decoder drops the thread's SDL state
// once the reason is copied (a worker that only decodes has nothing else there).
class SdlImageDecoder final : public Ui::IImageDecoder {
public:
    Ui::Bitmap Decode(std::span<std::uint8_t const> encoded) const override;

private:
    [[noreturn]] void Fail(char const* reason) const;

    std::thread::id _home = std::this_thread::get_id();
};

} // namespace Platform::Sdl
