// HeadlessRenderer: the kept frame and its software rasterisation.
#include "platform/sdl/HeadlessRenderer.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/Rasterizer.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>

namespace Platform::Sdl {

// Stands in for a windowed renderer: Render stores a copy of the frame, and PollEvents hands over
// events queued by Inject. SaveScreenshot replays the stored frame through a Rasterizer on a
// temporary software renderer, so pixels are produced only when asked for.
HeadlessRenderer::HeadlessRenderer(Ui::Vector2 pixelSize)
    : HeadlessRenderer(pixelSize, FontLibrary::Shared())
{
}

HeadlessRenderer::HeadlessRenderer(Ui::Vector2 pixelSize, FontLibrary& fonts)
    : _size(pixelSize)
    , _fonts(fonts)
{
}

Ui::IFontMetrics& HeadlessRenderer::Fonts()
{
    return _fonts;
}

void HeadlessRenderer::PollEvents(std::vector<Ui::InputEvent>& events)
{
    // Appends in injection order and empties the queue, so each event is delivered once.
    while (!_pending.empty()) {
        events.push_back(std::move(_pending.front()));
        _pending.pop_front();
    }
}

void HeadlessRenderer::Render(Ui::DrawList const& frame)
{
    _last = frame;
    ++_frames;
}

void HeadlessRenderer::SaveScreenshot(std::string const& path)
{
    SdlRuntime::Instance();
    int const w = static_cast<int>(std::lround(_size.X)), h = static_cast<int>(std::lround(_size.Y));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface)
        throw SdlError("screenshot: create the surface");
    // Declared after the surface so that it is destroyed first, as it draws into that surface.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer)
        throw SdlError("screenshot: create the software renderer");
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    {
        // The inner block frees the rasterizer's textures while their renderer still exists.
        Rasterizer rasterizer(renderer.get(), _fonts);
        rasterizer.Draw(_last);
    }
    // SDL may batch draw calls; flushing puts them into the surface before its pixels are read.
    SDL_RenderFlush(renderer.get());
    PngWriter::Write(surface.get(), path);
}

} // namespace Platform::Sdl
