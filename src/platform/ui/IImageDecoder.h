// IImageDecoder: turns an encoded picture (PNG and the other formats the platform reads) into pixels.
#pragma once

#include "platform/ui/Bitmap.h"

#include <cstdint>
#include <span>

namespace Platform::Ui {

// Decode may run on any thread: it keeps no state between calls. A picture it cannot read raises
// ImageDecodeError with the decoder's own reason.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    virtual Bitmap Decode(std::span<std::uint8_t const> encoded) const = 0;
};

} // namespace Platform::Ui
