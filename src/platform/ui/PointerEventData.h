// PointerEventData: one pointer's state as the event handlers see it.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Vector2.h"

namespace Platform::Ui {

// Positions are in canvas units (y up, origin at the canvas's lower-left corner), the space of
// RectTransform::WorldRect, so a handler converts them with RectTransform::CanvasToLocal.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;
    Vector2 Delta; // since the previous event of this pointer
    Vector2 PressPosition;
    Vector2 ScreenPosition; // window pixels, y down
    bool Dragging = false;
    bool EligibleForClick = false;
    Engine::Ref<Engine::GameObject> PointerPress; // the object that took the press
    Engine::Ref<Engine::GameObject> PointerDrag; // the object that takes the drag
    Engine::Ref<Engine::GameObject> PointerEnter; // the object under the pointer
    Engine::Ref<Engine::GameObject> RawPointerPress;
};

} // namespace Platform::Ui
