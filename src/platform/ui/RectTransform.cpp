// RectTransform: anchor arithmetic.
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace Platform::Ui {

// Computes canvas rectangles on demand from anchors, pivot, position and size. WorldRect takes
// ParentRect, which climbs to the nearest ancestor with a rect transform and asks for its
// WorldRect in turn, until a canvas ends the chain; Resolve does the arithmetic at each level.
// Nothing is cached, so a change to an ancestor shows in the next query. SetWidth, SetHeight and
// SetLocalPosition work backwards from the current rectangles, so their result depends on the
// parent's layout at the time of the call.
void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size)
{
    AnchorMin = AnchorMax = Pivot = anchor;
    AnchoredPosition = position;
    SizeDelta = size;
}

void RectTransform::Stretch(float left, float right, float top, float bottom)
{
    AnchorMin = { 0, 0 };
    AnchorMax = { 1, 1 };
    Pivot = { 0.5f, 0.5f };
    SizeDelta = { -(left + right), -(top + bottom) };
    // The centred pivot shifts by half the difference of the margins. With left 10, right 30 and a
    // parent 200 wide, the size is 160 and the pivot sits at 100 - 10 = 90, so the rectangle spans
    // 10 to 170.
    AnchoredPosition = { (left - right) / 2, (bottom - top) / 2 };
}

Rect RectTransform::Resolve(RectTransform const& rt, Rect parent)
{
    Vector2 const aMin { parent.X + parent.Width * rt.AnchorMin.X, parent.Y + parent.Height * rt.AnchorMin.Y };
    Vector2 const aMax { parent.X + parent.Width * rt.AnchorMax.X, parent.Y + parent.Height * rt.AnchorMax.Y };
    Vector2 const size { aMax.X - aMin.X + rt.SizeDelta.X, aMax.Y - aMin.Y + rt.SizeDelta.Y };
    Vector2 const pivotAt { aMin.X + (aMax.X - aMin.X) * rt.Pivot.X + rt.AnchoredPosition.X,
        aMin.Y + (aMax.Y - aMin.Y) * rt.Pivot.Y + rt.AnchoredPosition.Y };
    // Steps back from the pivot to the lower-left corner, so a change of size grows the rectangle
    // around its pivot.
    return { pivotAt.X - size.X * rt.Pivot.X, pivotAt.Y - size.Y * rt.Pivot.Y, size.X, size.Y };
}

Rect RectTransform::ParentRect() const
{
    for (auto* node = GetGameObject().Parent(); node; node = node->Parent())
        if (auto* rt = Of(*node))
            return rt->WorldRect();
    if (auto* canvas = GetCanvas())
        return canvas->CanvasRect();
    return { 0, 0, Canvas::ReferenceWidth, Canvas::ReferenceHeight };
}

Rect RectTransform::WorldRect() const
{
    // A canvas's own rectangle is the canvas.
    if (auto* canvas = GetGameObject().GetComponent<Canvas>())
        return canvas->CanvasRect();
    return Resolve(*this, ParentRect());
}

Rect RectTransform::LocalRect() const
{
    Rect const world = WorldRect();
    return { -world.Width * Pivot.X, -world.Height * Pivot.Y, world.Width, world.Height };
}

void RectTransform::SetWidth(float width)
{
    Rect const parent = ParentRect();
    // Solves Resolve's size formula for SizeDelta: with anchors 0 and 1 in a parent 200 wide, a
    // width of 150 stores -50. With equal anchors the width is stored as it is.
    SizeDelta.X = width - parent.Width * (AnchorMax.X - AnchorMin.X);
}

void RectTransform::SetHeight(float height)
{
    Rect const parent = ParentRect();
    SizeDelta.Y = height - parent.Height * (AnchorMax.Y - AnchorMin.Y);
}

namespace {
Vector2 PivotPoint(Rect r, Vector2 pivot)
{
    return { r.X + r.Width * pivot.X, r.Y + r.Height * pivot.Y };
}
} // namespace

Vector2 RectTransform::LocalPosition() const
{
    Rect const world = WorldRect();
    // Stands when no ancestor has a rect transform; ParentRect's rectangle is then measured from
    // its centre.
    Vector2 parentPivot { 0.5f, 0.5f };
    for (auto* node = GetGameObject().Parent(); node; node = node->Parent())
        if (auto* rt = Of(*node)) {
            parentPivot = rt->Pivot;
            break;
        }
    return PivotPoint(world, Pivot) - PivotPoint(ParentRect(), parentPivot);
}

void RectTransform::SetLocalPosition(Vector2 position)
{
    // A step in AnchoredPosition moves the pivot by the same step whatever the anchors are, so
    // adding the missing distance is enough.
    AnchoredPosition += position - LocalPosition();
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const
{
    return canvasPoint - PivotPoint(WorldRect(), Pivot);
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const
{
    Rect const r = WorldRect();
    corners[0] = { r.X, r.Y };
    corners[1] = { r.X, r.YMax() };
    corners[2] = { r.XMax(), r.YMax() };
    corners[3] = { r.XMax(), r.Y };
}

Canvas* RectTransform::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>();
}

} // namespace Platform::Ui
