// SdlRuntime: initialises the SDL subsystems on first use and shuts them down at exit.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Sdl {

class SdlError : public std::runtime_error {
public:
    // The step that failed and SDL's own reason.
    SdlError(std::string const& step);
};

class SdlRuntime {
public:
    static SdlRuntime& Instance();
    // Whether a window has somewhere to go: DISPLAY or WAYLAND_DISPLAY is set, or the user chose a
    // video driver (SDL_VIDEODRIVER). Without one SDL may still "open" a window nobody can see.
    static bool DisplayAvailable();
    void RequireFonts();
    void RequireVideo();
    ~SdlRuntime();

private:
    SdlRuntime();
    bool _fonts = false;
    bool _video = false;
};

} // namespace Platform::Sdl
