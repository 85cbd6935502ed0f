// PngEncoder: signature, IHDR, one IDAT (filter 0 rows, deflated), IEND; or libpng's filtered writer.
#include "realm/assets/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Realm::Assets {

void Image::Set(int x, int y, std::uint32_t rgb, std::uint8_t alpha)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    auto* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
    p[3] = alpha;
}

void Image::Blend(int x, int y, std::uint32_t rgb, double opacity)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    opacity = std::clamp(opacity, 0.0, 1.0);
    auto* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    for (int c = 0; c < 3; ++c) {
        double source = static_cast<double>((rgb >> (16 - 8 * c)) & 0xff);
        p[c] = static_cast<std::uint8_t>(p[c] + (source - p[c]) * opacity + 0.5);
    }
    p[3] = static_cast<std::uint8_t>(std::max<double>(p[3], 255 * opacity));
}

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, char const* type, std::vector<std::uint8_t> const& data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}
} // namespace

std::vector<std::uint8_t> PngEncoder::Encode(Image const& image, int level)
{
    std::vector<std::uint8_t> raw;
    size_t stride = static_cast<size_t>(image.width) * 4;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
        throw std::runtime_error("png: deflate failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), { 8, 6, 0, 0, 0 }); // 8-bit RGBA, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> PngEncoder::EncodeFiltered(Image const& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // An opaque picture is written without its alpha channel: a quarter fewer bytes to pack.
    bool opaque = true;
    for (size_t i = 3; i < image.rgba.size() && opaque; i += 4)
        opaque = image.rgba[i] == 255;
    std::vector<std::uint8_t> rgb;
    void const* pixels = image.rgba.data();
    png.format = PNG_FORMAT_RGBA;
    if (opaque) {
        rgb.reserve(image.rgba.size() / 4 * 3);
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            rgb.insert(rgb.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i), image.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
        pixels = rgb.data();
        png.format = PNG_FORMAT_RGB;
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, pixels, 0, nullptr))
        throw std::runtime_error(std::string("png: ") + png.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr))
        throw std::runtime_error(std::string("png: ") + png.message);
    out.resize(size);
    return out;
}

} // namespace Realm::Assets
