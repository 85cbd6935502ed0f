// PngDecoder: reads a PNG file's bytes into an RGBA image (libpng).
#pragma once

#include "realm/assets/PngEncoder.h"

#include <cstdint>
#include <vector>

namespace Realm::Assets {

class PngDecoder {
public:
    // Throws std::runtime_error naming libpng's message for bytes that are not a readable PNG.
    static Image Decode(std::vector<std::uint8_t> const& bytes);
};

} // namespace Realm::Assets
