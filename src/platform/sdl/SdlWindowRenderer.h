// SdlWindowRenderer: a resizable SDL2 window that draws frames and reports input.
#pragma once

#include "platform/ui/IHostWindow.h"
#include "platform/ui/IRenderer.h"
#include "platform/ui/ISystemShell.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace Platform::Sdl {

class FontLibrary;
class Rasterizer;

// Mouse is pointer 0, touch fingers 1 and up (the touch-emulated mouse events are dropped, so a
// tap is reported once). Focus and minimise changes come as their own events; the frame loop turns
// them into the engine's pause and resume notices. The clipboard and the browser go through SDL.
class SdlWindowRenderer final : public Ui::IRenderer, public Ui::ISystemShell, public Ui::IHostWindow {
public:
    SdlWindowRenderer(std::string const& title, int width, int height);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(SdlWindowRenderer const&) = delete;
    SdlWindowRenderer& operator=(SdlWindowRenderer const&) = delete;

    Ui::Vector2 PixelSize() const override;
    Ui::IFontMetrics& Fonts() override;
    void PollEvents(std::vector<Ui::InputEvent>& events) override;
    void Render(Ui::DrawList const& frame) override;
    void SaveScreenshot(std::string const& path) override;
    void SetTextInput(bool active) override;

    void SetClipboardText(std::string const& text) override;
    std::string GetClipboardText() override;
    void OpenUrl(std::string const& url) override;

    Ui::WindowPlacement Placement() const override;

private:
    Ui::Vector2 ToPixels(float windowX, float windowY) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    FontLibrary& _fonts;
    std::unique_ptr<Rasterizer> _rasterizer;
    Ui::DrawList _last;
};

} // namespace Platform::Sdl
