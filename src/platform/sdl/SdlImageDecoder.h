// SdlImageDecoder: SDL_image reads encoded pictures into RGBA bitmaps.
#pragma once

#include "platform/ui/IImageDecoder.h"

namespace Platform::Sdl {

// Needs no SDL subsystem: SDL_image decodes from memory on whichever thread calls it, and SDL
// keeps its error text per thread.
class SdlImageDecoder final : public Ui::IImageDecoder {
public:
    Ui::Bitmap Decode(std::span<std::uint8_t const> encoded) const override;
};

} // namespace Platform::Sdl
