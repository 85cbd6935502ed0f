// DrawContext: what a graphic needs to add itself to a frame.
#pragma once

#include "platform/ui/DrawList.h"
#include "platform/ui/IFontMetrics.h"

namespace Platform::Ui {

struct DrawContext {
    DrawList* List = nullptr;
    IFontMetrics* Fonts = nullptr;
    float Scale = 1; // window pixels per canvas unit
    float CanvasHeight = 0; // in units
    double Time = 0;

    // Canvas space (y up) to window pixels (y down).
    Rect ToPixels(Rect r) const { return { r.X * Scale, (CanvasHeight - r.YMax()) * Scale, r.Width * Scale, r.Height * Scale }; }
};

} // namespace Platform::Ui
