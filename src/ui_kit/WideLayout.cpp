// WideLayout: switching placements with the canvas's shape.
#include "ui_kit/WideLayout.h"

#include "platform/engine/CloneMap.h"
#include "platform/ui/Canvas.h"

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Keeps two placements for each added part and writes one of them into its RectTransform,
// depending on the canvas width. Add records the part's present placement as the narrow one, Start
// makes the first choice, and Update applies again only when the canvas crosses the threshold.
Placement Placement::At(Vector2 anchor, Vector2 position, Vector2 size)
{
    return { anchor, anchor, anchor, position, size };
}

Placement Placement::CentredAt(Vector2 anchor, Vector2 position, Vector2 size)
{
    return { anchor, anchor, { 0.5f, 0.5f }, position, size };
}

Placement Placement::Of(RectTransform const& rect)
{
    return { rect.AnchorMin, rect.AnchorMax, rect.Pivot, rect.AnchoredPosition, rect.SizeDelta };
}

void Placement::ApplyTo(RectTransform& rect) const
{
    rect.AnchorMin = AnchorMin;
    rect.AnchorMax = AnchorMax;
    rect.Pivot = Pivot;
    rect.AnchoredPosition = Position;
    rect.SizeDelta = Size;
}

bool WideLayout::IsWide(Vector2 canvasSize)
{
    // Inclusive, and the height plays no part: with a reference width of 1080, 2160 is wide and
    // 2159 is not.
    return canvasSize.X >= 2 * Canvas::ReferenceWidth;
}

void WideLayout::Add(RectTransform& part, Placement wide)
{
    // The narrow placement is read before the wide one is written, so a part added while the
    // layout is wide keeps its portrait position.
    _entries.push_back({ &part, Placement::Of(part), wide });
    if (_wide)
        wide.ApplyTo(part);
}

void WideLayout::Apply(bool wide)
{
    _wide = wide;
    for (auto& entry : _entries)
        if (auto* part = entry.part.Get())
            (wide ? entry.wide : entry.narrow).ApplyTo(*part);
}

void WideLayout::Start()
{
    auto* rect = GetComponent<RectTransform>();
    // With no canvas to ask, the reference size stands in; it is one column wide, so the narrow
    // placements apply.
    Apply(IsWide(rect && rect->GetCanvas() ? rect->GetCanvas()->Size() : Vector2 { Canvas::ReferenceWidth, Canvas::ReferenceHeight }));
}

void WideLayout::Update(double)
{
    auto* rect = GetComponent<RectTransform>();
    auto* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return;
    if (bool const wide = IsWide(canvas->Size()); wide != _wide)
        Apply(wide);
}

void WideLayout::RemapReferences(Platform::Engine::CloneMap const& map)
{
    for (auto& entry : _entries)
        map.Remap(entry.part);
}

} // namespace Runeholm::UiKit
