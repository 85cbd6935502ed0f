// Canvas: the root of a drawn UI tree, with the portrait reference size scaled to the window.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

// Canvases are found on root objects; a higher SortOrder draws later (on top) and is hit first.
// Every canvas shares the UI system's one scale factor: window pixels per canvas unit.
class Canvas final : public Engine::Cloneable<Canvas, UiComponent> {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    int SortOrder = 0;

    UiKind Kind() const override { return UiKind::Canvas; }
    float ScaleFactor() const;
    Vector2 Size() const;
    Rect CanvasRect() const { return { 0, 0, Size().X, Size().Y }; }
};

} // namespace Platform::Ui
