// PngWriter: SDL_image's PNG encoder behind an atomic rename.
#include "platform/sdl/PngWriter.h"

#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

namespace Platform::Sdl {

// Encodes to a ".part" file beside the target, then renames it into place, throwing if either step
// fails.
void PngWriter::Write(SDL_Surface* surface, std::string const& path)
{
    std::string const temporary = path + ".part";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0)
        throw SdlError("write PNG " + path);
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The non-throwing overload keeps a failed removal from hiding the rename error.
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("write PNG " + path + ": rename failed");
    }
}

} // namespace Platform::Sdl
