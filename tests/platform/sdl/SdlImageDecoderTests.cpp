// SdlImageDecoder: a PNG comes back as the RGBA rows it was written from, alpha included; bytes
// that are no picture raise ImageDecodeError with SDL_image's reason.
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/ui/ImageDecodeError.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the decoder by round trip: raw RGBA bytes are laid into an SDL surface, written to a
// temporary PNG, read back as encoded bytes and handed to Decode. The rgba argument must hold
// width * height * 4 bytes. One test compares the decoded bytes with the source; the other feeds
// unusable input, including a PNG cut short, and expects an exception that carries a reason.
std::vector<std::uint8_t> PngOf(std::vector<std::uint8_t> const& rgba, int width, int height)
{
    auto* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    // Rows are copied singly because the surface's pitch may be larger than width * 4. For the
    // 3-pixel-wide picture the source advances 12 bytes per row while the target advances by the
    // pitch.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, rgba.data() + y * width * 4,
            static_cast<std::size_t>(width) * 4);
    // The process id keeps test processes running at the same time apart. Calls within one process
    // reuse the path, so the file is removed after it is read.
    auto const path = std::filesystem::temp_directory_path() / ("rh-decoder-" + std::to_string(::getpid()) + ".png");
    Platform::Sdl::PngWriter::Write(surface, path.string());
    SDL_FreeSurface(surface);
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

} // namespace

TEST(SdlImageDecoder, GivesBackThePixelsAPngWasWrittenFromRowByRowFromTheTop)
{
    // Three by two, every pixel different, one half transparent.
    std::vector<std::uint8_t> const rgba {
        255,
        0,
        0,
        255,
        0,
        255,
        0,
        255,
        0,
        0,
        255,
        255,
        10,
        20,
        30,
        128,
        200,
        100,
        50,
        0,
        1,
        2,
        3,
        4,
    };
    auto const bitmap = Platform::Sdl::SdlImageDecoder().Decode(PngOf(rgba, 3, 2));
    EXPECT_EQ(bitmap.Width, 3);
    EXPECT_EQ(bitmap.Height, 2);
    EXPECT_EQ(bitmap.Pixels, rgba);
}

TEST(SdlImageDecoder, RefusesWhatIsNoPicture)
{
    Platform::Sdl::SdlImageDecoder const decoder;
    auto png = PngOf(std::vector<std::uint8_t>(16 * 16 * 4, 200), 16, 16);
    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
    };
    // The last case keeps 24 bytes: the 8-byte PNG signature, then the first chunk's length, type,
    // width and height, 4 bytes apiece. It starts like a PNG but holds no pixel data.
    Case const cases[] = {
        { "no bytes", {} },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' } },
        { "a PNG cut after its header", std::vector<std::uint8_t>(png.begin(), png.begin() + 24) },
    };
    for (auto const& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            decoder.Decode(bytes);
            ADD_FAILURE() << "decoded";
        } catch (Platform::Ui::ImageDecodeError const& failure) {
            // The bare prefix is 16 characters long, so a message without a reason fails here,
            // while the wording of the reason stays free.
            EXPECT_GT(std::string(failure.what()).size(), std::string("decode picture: ").size()) << "no reason given";
        }
    }
}
