// IRenderer: where frames go and input comes from, a real window or a headless surface.
#pragma once

#include "platform/ui/DrawList.h"
#include "platform/ui/IFontMetrics.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/Vector2.h"

#include <string>
#include <vector>

namespace Platform::Ui {

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The output's size in pixels; the canvas scales its reference size to it.
    virtual Vector2 PixelSize() const = 0;
    virtual IFontMetrics& Fonts() = 0;
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    // Draws (or, headless, keeps) one frame.
    virtual void Render(DrawList const& frame) = 0;
    // Writes the last rendered frame to a PNG file; fails with the step that failed.
    virtual void SaveScreenshot(std::string const& path) = 0;
    // Text entry (an on-screen keyboard on phones) while an input field has the focus.
    virtual void SetTextInput(bool active) = 0;
};

} // namespace Platform::Ui
