// SdlWindowRenderer: window, accelerated (or software) renderer, event translation, read-back.
#include "platform/sdl/SdlWindowRenderer.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/Rasterizer.h"
#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL.h>

namespace Platform::Sdl {

// Opens a window with its renderer, draws frames into it and turns SDL events into the toolkit's
// input events. Drawing goes through the rasterizer, and the latest frame is kept so that a
// screenshot can draw it again. Pointer positions are reported in renderer pixels, not window
// units, which differ on high-DPI displays. Video must be running before the window is created,
// and the rasterizer, renderer and window are torn down in that order.
SdlWindowRenderer::SdlWindowRenderer(std::string const& title, int width, int height)
    : _fonts(FontLibrary::Shared())
{
    SdlRuntime::Instance().RequireVideo();
    _window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window)
        throw SdlError("create the window");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable accelerated driver the window still works, drawn by the CPU.
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        // The error captures SDL's message before SDL_DestroyWindow can change it. The window is
        // destroyed by hand because a throwing constructor never runs the destructor.
        SdlError error("create the window's renderer");
        SDL_DestroyWindow(_window);
        throw error;
    }
    _rasterizer = std::make_unique<Rasterizer>(_renderer, _fonts);
    // SDL turns text input on by itself on desktops; it stays off here until SetTextInput asks for
    // it.
    SDL_StopTextInput();
}

SdlWindowRenderer::~SdlWindowRenderer()
{
    // The cached textures belong to the renderer, so the rasterizer has to go while the renderer
    // still exists.
    _rasterizer.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

Ui::WindowPlacement SdlWindowRenderer::Placement() const
{
    // Position and size are in window units, the same ones SDL_CreateWindow takes, not in the
    // pixels PixelSize returns.
    Ui::WindowPlacement placement;
    SDL_GetWindowPosition(_window, &placement.X, &placement.Y);
    SDL_GetWindowSize(_window, &placement.Width, &placement.Height);
    return placement;
}

Ui::Vector2 SdlWindowRenderer::PixelSize() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return { static_cast<float>(w), static_cast<float>(h) };
}

Ui::IFontMetrics& SdlWindowRenderer::Fonts()
{
    return _fonts;
}

Ui::Vector2 SdlWindowRenderer::ToPixels(float x, float y) const
{
    // Starting at 1 keeps the divisions below defined if SDL writes no size. With a window 800
    // units wide and 1600 pixels of output, x = 100 becomes 100 * 1600 / 800 = 200.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    Ui::Vector2 const pixels = PixelSize();
    return { x * pixels.X / static_cast<float>(ww), y * pixels.Y / static_cast<float>(wh) };
}

void SdlWindowRenderer::PollEvents(std::vector<Ui::InputEvent>& events)
{
    SDL_Event e;
    // Drains the whole queue. Inside the switch, break leads to the push_back at the bottom, while
    // continue drops the event and fetches the next one.
    while (SDL_PollEvent(&e)) {
        Ui::InputEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.Kind = Ui::InputKind::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts as a pointer; SDL's mouse copies of touches are dropped
            // because the finger events below report them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                continue;
            out.Kind = e.type == SDL_MOUSEBUTTONDOWN ? Ui::InputKind::PointerDown : Ui::InputKind::PointerUp;
            out.Position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                continue;
            out.Kind = Ui::InputKind::PointerMove;
            out.Position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            out.Kind = e.type == SDL_FINGERDOWN ? Ui::InputKind::PointerDown
                : e.type == SDL_FINGERUP        ? Ui::InputKind::PointerUp
                                                : Ui::InputKind::PointerMove;
            // The 1 keeps finger id 0 apart from the mouse's pointer 0; id 1003 becomes 1 + 3 = 4.
            out.Pointer = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
            Ui::Vector2 const size = PixelSize();
            // SDL gives finger positions as fractions of the window, so they scale by the pixel
            // size directly and skip ToPixels: 0.5 of 1600 is 800.
            out.Position = { e.tfinger.x * size.X, e.tfinger.y * size.Y };
            break;
        }
        case SDL_TEXTINPUT:
            out.Kind = Ui::InputKind::Text;
            out.Text = e.text.text;
            break;
        case SDL_KEYDOWN: {
            out.Kind = Ui::InputKind::Key;
            switch (e.key.keysym.sym) {
            case SDLK_BACKSPACE:
                out.Key = Ui::KeyCode::Backspace;
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                out.Key = Ui::KeyCode::Enter;
                break;
            case SDLK_ESCAPE:
                out.Key = Ui::KeyCode::Escape;
                break;
            case SDLK_LEFT:
                out.Key = Ui::KeyCode::Left;
                break;
            case SDLK_RIGHT:
                out.Key = Ui::KeyCode::Right;
                break;
            case SDLK_HOME:
                out.Key = Ui::KeyCode::Home;
                break;
            case SDLK_END:
                out.Key = Ui::KeyCode::End;
                break;
            case SDLK_DELETE:
                out.Key = Ui::KeyCode::Delete;
                break;
            case SDLK_v:
                // Ctrl+V carries the clipboard text in the event itself, so the receiver need not
                // fetch it. A plain V sets no key here; its character arrives through
                // SDL_TEXTINPUT.
                if (e.key.keysym.mod & KMOD_CTRL) {
                    out.Key = Ui::KeyCode::Paste;
                    out.Text = GetClipboardText();
                }
                break;
            default:
                break;
            }
            // Keys without a mapping are dropped here, since the inner switch's break only leaves
            // that switch.
            if (out.Key == Ui::KeyCode::None)
                continue;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.Kind = Ui::InputKind::FocusLost;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.Kind = Ui::InputKind::FocusGained;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.Kind = Ui::InputKind::Minimized;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                out.Kind = Ui::InputKind::Restored;
                break;
            // SDL sends this for changes made by the program as well as by the user, whereas
            // SDL_WINDOWEVENT_RESIZED covers only outside changes; handling just one avoids
            // reporting a resize twice.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.Kind = Ui::InputKind::Resized;
                break;
            default:
                continue;
            }
            break;
        default:
            continue;
        }
        events.push_back(std::move(out));
    }
}

void SdlWindowRenderer::Render(Ui::DrawList const& frame)
{
    // Kept as a copy because SaveScreenshot may run after the caller's list has changed or gone.
    _last = frame;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    _rasterizer->Draw(_last);
    SDL_RenderPresent(_renderer);
}

void SdlWindowRenderer::SaveScreenshot(std::string const& path)
{
    // Draw the kept frame again and read the back buffer before it is presented.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // The back buffer's content is undefined after a present, so the picture has to be rebuilt
    // from a clear before it is read.
    SDL_RenderClear(_renderer);
    _rasterizer->Draw(_last);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw SdlError("screenshot: create the surface");
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        // Captures the read failure before freeing the surface, which is not owned by a smart
        // pointer and so needs releasing on each way out.
        SdlError error("screenshot: read the window's pixels");
        SDL_FreeSurface(surface);
        throw error;
    }
    SDL_RenderPresent(_renderer);
    // The writer may throw; the surface is freed first and the same exception then passes on to
    // the caller.
    try {
        PngWriter::Write(surface, path);
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_FreeSurface(surface);
}

void SdlWindowRenderer::SetTextInput(bool active)
{
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlWindowRenderer::SetClipboardText(std::string const& text)
{
    SDL_SetClipboardText(text.c_str());
}

std::string SdlWindowRenderer::GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocates the returned string for the caller, so it is released with SDL_free once
    // copied.
    SDL_free(text);
    return out;
}

void SdlWindowRenderer::OpenUrl(std::string const& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
        throw SdlError("open " + url + " in the browser");
}

} // namespace Platform::Sdl
