// SdlRuntime: reference-free subsystem start-up (a process has one SDL).
#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

namespace Platform::Sdl {

// Starts SDL on first use and adds fonts and video on demand. Each Require call sets its flag only
// after success, so a failed start throws and the next call tries again. The error type reads
// SDL's message when constructed, so build it before any further SDL call.
SdlError::SdlError(std::string const& step)
    : std::runtime_error(step + ": " + SDL_GetError())
{
}

SdlRuntime& SdlRuntime::Instance()
{
    static SdlRuntime runtime;
    return runtime;
}

bool SdlRuntime::DisplayAvailable()
{
    for (char const* variable : { "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER" })
        if (char const* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

SdlRuntime::SdlRuntime()
{
    if (SDL_Init(0) != 0)
        throw SdlError("SDL_Init");
}

SdlRuntime::~SdlRuntime()
{
    // TTF_Quit is due only after a successful TTF_Init; video needs no counterpart because
    // SDL_Quit ends all subsystems.
    if (_fonts)
        TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlRuntime::RequireFonts()
{
    if (_fonts)
        return;
    if (TTF_Init() != 0)
        throw SdlError("TTF_Init");
    _fonts = true;
}

void SdlRuntime::RequireVideo()
{
    if (_video)
        return;
    // SDL reads this hint while video starts, so it must be set first.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlError("open the display (SDL video)");
    _video = true;
}

} // namespace Platform::Sdl
