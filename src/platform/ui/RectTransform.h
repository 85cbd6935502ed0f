// RectTransform: a rectangle laid out in its parent's rectangle by anchors, pivot, position and size.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

class Canvas;

// Coordinates are canvas units with y pointing up. The anchors are fractions of the parent's
// rectangle; when both anchors of an axis are equal the size on that axis is SizeDelta, otherwise
// SizeDelta is added to the stretch between them. AnchoredPosition places the pivot relative to
// the anchor point. An object without a rect transform takes its parent's rectangle.
class RectTransform final : public Engine::Cloneable<RectTransform, UiComponent> {
public:
    Vector2 AnchorMin { 0.5f, 0.5f };
    Vector2 AnchorMax { 0.5f, 0.5f };
    Vector2 Pivot { 0.5f, 0.5f };
    Vector2 AnchoredPosition;
    Vector2 SizeDelta { 100, 100 };

    UiKind Kind() const override { return UiKind::RectTransform; }

    // Anchored at one point of the parent (0..1 each axis), with the pivot at the same point.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretched over the parent, inset by the given margins.
    void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

    // The rectangle in canvas space.
    Rect WorldRect() const;
    static Rect Resolve(RectTransform const& rt, Rect parent);
    // The local rectangle: relative to the pivot.
    Rect LocalRect() const;
    Vector2 Size() const { return WorldRect().Size(); }
    void SetWidth(float width);
    void SetHeight(float height);

    // The pivot's position relative to the parent's pivot (the "position" animated panels move).
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    // A canvas-space point relative to this rectangle's pivot.
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    // The four corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector2 (&corners)[4]) const;

    // The rectangle of the parent (the canvas when the parent has none).
    Rect ParentRect() const;
    Canvas* GetCanvas() const;

    static RectTransform* Of(Engine::GameObject const& object) { return object.GetComponent<RectTransform>(); }
};

} // namespace Platform::Ui
