// LayoutCheck: finds overlapping widgets, pictures outside the window and texts too big for their boxes.
#pragma once

#include <string>
#include <vector>

namespace Platform::Ui {

class UiSystem;

// Looks at every active object under the UI system's canvases as the window's current size lays
// them out (it runs the layout pass first). The rules:
//  - Interactive widgets (objects with a live press, click or drag handler: Button, InputField,
//    Slider and the like) must not overlap; touching edges is allowed, a widget inside another is
//    not a pair. A widget counts by the part its masks leave, and not at all while every point of
//    it takes the pointer to a non-interactive graphic drawn over it (a popup's veil), so a popup
//    is checked against itself, not against the screen it covers.
//  - Every drawn graphic and every interactive widget lies inside the window (the part its masks
//    leave); a WindowBleed object and the pictures under it are exempt, widgets under it are not.
//  - Every drawn Text fits its box at the font size it is drawn at (after best fit), measured
//    with the renderer's fonts, line breaks included.
// Findings name objects by their path from the canvas ("Menu/Buttons/Play"; "Text[1]" for the
// second of siblings sharing a name) and rectangles as [x, y WxH] in canvas units, y up from the
// window's bottom edge.
class LayoutCheck {
public:
    explicit LayoutCheck(UiSystem& system)
        : _system(system)
    {
    }

    // One readable line per fault; empty when the layout passes.
    std::vector<std::string> Run();

private:
    UiSystem& _system;
};

} // namespace Platform::Ui
