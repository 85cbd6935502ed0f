// HeadlessRenderer: frames without a window; keeps the last one and can rasterise it to a PNG.
#pragma once

#include "platform/ui/IRenderer.h"

#include <deque>

namespace Platform::Sdl {

class FontLibrary;

// Rendering only keeps the frame (cheap, for tests and benchmarks); a screenshot rasterises it
// with SDL's software renderer. Tests feed input through Inject.
class HeadlessRenderer final : public Ui::IRenderer {
public:
    explicit HeadlessRenderer(Ui::Vector2 pixelSize = { 540, 960 });
    HeadlessRenderer(Ui::Vector2 pixelSize, FontLibrary& fonts);

    Ui::Vector2 PixelSize() const override { return _size; }
    void SetPixelSize(Ui::Vector2 size) { _size = size; }
    Ui::IFontMetrics& Fonts() override;
    void PollEvents(std::vector<Ui::InputEvent>& events) override;
    void Render(Ui::DrawList const& frame) override;
    void SaveScreenshot(std::string const& path) override;
    void SetTextInput(bool active) override { _textInput = active; }

    void Inject(Ui::InputEvent event) { _pending.push_back(std::move(event)); }
    bool TextInputActive() const { return _textInput; }
    Ui::DrawList const& LastFrame() const { return _last; }
    std::size_t FramesRendered() const { return _frames; }

private:
    Ui::Vector2 _size;
    FontLibrary& _fonts;
    Ui::DrawList _last;
    std::deque<Ui::InputEvent> _pending;
    std::size_t _frames = 0;
    bool _textInput = false;
};

} // namespace Platform::Sdl
