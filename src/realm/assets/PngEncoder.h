// PngEncoder: writes an RGBA image as a PNG file (zlib; painted pictures with filtered rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Realm::Assets {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, rows top first

    Image(int w, int h)
        : width(w)
        , height(h)
        , rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0)
    {
    }
    void Set(int x, int y, std::uint32_t rgb, std::uint8_t alpha = 255);
    // Blends rgb over the pixel with the given opacity (0..1).
    void Blend(int x, int y, std::uint32_t rgb, double opacity);
};

class PngEncoder {
public:
    // level: zlib's 1 (fast) .. 9 (small).
    static std::vector<std::uint8_t> Encode(Image const& image, int level = 9);
    // Rows Paeth-filtered, RGB when the picture is opaque: much smaller for painted pictures.
    static std::vector<std::uint8_t> EncodeFiltered(Image const& image);
};

} // namespace Realm::Assets
