// PngWriter: writes an SDL surface to a PNG file.
#pragma once

#include <string>

struct SDL_Surface;

namespace Platform::Sdl {

class PngWriter {
public:
    // Writes to a temporary name and renames, so a reader never sees half a file.
    static void Write(SDL_Surface* surface, std::string const& path);
};

} // namespace Platform::Sdl
