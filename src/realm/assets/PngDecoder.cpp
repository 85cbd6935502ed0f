// PngDecoder: libpng's simplified reader, always to 8-bit RGBA.
#include "realm/assets/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Realm::Assets {

// Reads in two steps because the size is known only from the header: the first call fills in width
// and height, the Image is allocated from them, and the second call writes the pixels into it.
Image PngDecoder::Decode(std::vector<std::uint8_t> const& bytes)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw std::runtime_error(std::string("png: ") + png.message);
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A stride of 0 means tightly packed rows, as Image stores them.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("png: " + message);
    }
    return image;
}

} // namespace Realm::Assets
