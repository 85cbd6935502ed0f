// PngEncoder: signature, IHDR, one IDAT (filter 0 rows, deflated), IEND; or RGB with Paeth-filtered rows for painted pictures.
#include "realm/assets/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Realm::Assets {

// Changes single pixels of an Image and packs whole images into PNG files. Set replaces a pixel
// and Blend mixes into it; both ignore positions outside the picture, so shapes may overlap its
// edge. Both encoders lay out the rows, each led by its filter byte, deflate them as one block and
// wrap the parts with Chunk. Encode stores the RGBA bytes as they are, while EncodeFiltered stores
// differences from a prediction and leaves out alpha where it can.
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
    // Keeps the mix between the old and new channel values, so the rounded result fits a byte.
    opacity = std::clamp(opacity, 0.0, 1.0);
    auto* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    for (int c = 0; c < 3; ++c) {
        double source = static_cast<double>((rgb >> (16 - 8 * c)) & 0xff);
        // Adding 0.5 rounds to nearest: 100 blended towards 200 at 0.25 gives 125.
        p[c] = static_cast<std::uint8_t>(p[c] + (source - p[c]) * opacity + 0.5);
    }
    // Alpha never drops: an opaque pixel stays opaque, and an empty one blended at 0.5 becomes
    // 127.
    p[3] = static_cast<std::uint8_t>(std::max<double>(p[3], 255 * opacity));
}

namespace {
// PNG numbers put the highest byte first: 360 is written as 00 00 01 68.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The type must have four characters. The length counts the data alone, while the checksum covers
// type and data, hence the start mark after the length. Empty data is valid, as for IEND.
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
        // Filter type 0: the row follows unchanged.
        raw.push_back(0);
        auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    // The worst-case size, so the output has room even for data that does not shrink. compress2
    // then replaces packedSize with the real size, to which the buffer is cut.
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
    // An opaque picture is written without its alpha channel: a quarter fewer bytes to pack.
    bool opaque = true;
    // Looks at the alpha bytes only (3, 7, 11 and so on) and stops at the first that is not 255.
    for (size_t i = 3; i < image.rgba.size() && opaque; i += 4)
        opaque = image.rgba[i] == 255;
    size_t const channels = opaque ? 3 : 4;
    size_t const stride = static_cast<size_t>(image.width) * channels;
    // PNG treats the row above the first as zeros, so previous has to start that way.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        auto const* source = &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4];
        for (int x = 0; x < image.width; ++x)
            for (size_t c = 0; c < channels; ++c)
                row[static_cast<size_t>(x) * channels + c] = source[static_cast<size_t>(x) * 4 + c];
        // Paeth prediction: painted pictures change smoothly, so the residues pack well.
        raw.push_back(4);
        for (size_t i = 0; i < stride; ++i) {
            // The same channel's byte to the left, above, and above left. They come from the
            // unfiltered rows, which is what a decoder has rebuilt by then.
            int a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Ties go to a, then b, as PNG demands; another order would decode to wrong colours.
            // With a = 100, b = 110 and c = 105, p is 105 and c is chosen.
            int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            // Wraps modulo 256, which the decoder undoes: 3 with a prediction of 5 is stored as
            // 254.
            raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
        // The finished row becomes the one above; the other buffer is fully overwritten in the
        // next round.
        std::swap(previous, row);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 4) != Z_OK)
        throw std::runtime_error("png: deflate failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    // The colour type, 2 or 6, must match the channels written per pixel above.
    header.insert(header.end(), { 8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0 }); // 8-bit RGB or RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

} // namespace Realm::Assets
