// LayoutGroup: preferred sizes and the shared row/column arrangement.
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Platform::Ui {

// Measures a group's children and lays them out in a row or a column. PreferredSizeOf asks a
// nested group for its own preferred size, so measuring can descend through several levels.
// LayoutChildren supplies the same selection to measuring and arranging, which keeps the two
// consistent. PreferredLinear and ArrangeLinear serve both directions by working along a main
// axis, the line itself, and a cross axis. PlaceChild is where the results are written to a
// child's transform.
Vector2 LayoutGroup::PreferredSizeOf(Engine::GameObject const& object)
{
    auto const* rt = RectTransform::Of(object);
    Vector2 size = rt ? rt->Size() : Vector2 {};
    // An enabled group outranks an enabled text, and a disabled one falls through to the next
    // choice. With neither, the current size stands.
    if (auto const* group = object.GetComponent<LayoutGroup>(); group && group->IsEnabled())
        size = group->PreferredSize();
    else if (auto const* text = object.GetComponent<Text>(); text && text->IsEnabled())
        size = text->PreferredSize();
    // Each axis is overridden alone: a PreferredWidth of 80 with the height left at -1 keeps the
    // measured height. Zero counts as set.
    if (auto const* element = object.GetComponent<LayoutElement>()) {
        if (element->PreferredWidth >= 0)
            size.X = element->PreferredWidth;
        if (element->PreferredHeight >= 0)
            size.Y = element->PreferredHeight;
    }
    return size;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    auto const& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        auto& child = self.Child(i);
        if (!child.ActiveSelf())
            continue;
        if (auto const* element = child.GetComponent<LayoutElement>(); element && element->IgnoreLayout)
            continue;
        if (auto* rt = RectTransform::Of(child))
            children.push_back(rt);
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height)
{
    // With both anchors on the parent's top-left corner, SizeDelta is the size itself and no
    // longer depends on the parent's size.
    child.AnchorMin = child.AnchorMax = { 0, 1 };
    child.SizeDelta = { width, height };
    // The position is that of the pivot, and y grows upwards while the argument counts down from
    // the top. For x 10, y 20, size 100x40 and a centred pivot this gives (60, -40).
    child.AnchoredPosition = { x + width * child.Pivot.X, -(y + height * (1 - child.Pivot.Y)) };
}

Vector2 LayoutGroup::PreferredLinear(bool vertical, float spacing, bool controlWidth, bool controlHeight) const
{
    float main = 0, cross = 0;
    auto const children = LayoutChildren();
    for (auto* child : children) {
        Vector2 const current = child->Size();
        // Preferred sizes are measured only when an axis is controlled, since measuring may
        // descend into nested groups.
        Vector2 const preferred = (controlWidth || controlHeight) ? PreferredSizeOf(child->GetGameObject()) : current;
        Vector2 const size { controlWidth ? preferred.X : current.X, controlHeight ? preferred.Y : current.Y };
        main += vertical ? size.Y : size.X;
        cross = std::max(cross, vertical ? size.X : size.Y);
    }
    // The count is unsigned, so without this test an empty group would wrap round to a huge
    // spacing; it asks for its padding alone.
    if (children.size() > 1)
        main += spacing * static_cast<float>(children.size() - 1);
    float const padMain = vertical ? Padding.Top + Padding.Bottom : Padding.Left + Padding.Right;
    float const padCross = vertical ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    return vertical ? Vector2 { cross + padCross, main + padMain } : Vector2 { main + padMain, cross + padCross };
}

void LayoutGroup::ArrangeLinear(bool vertical, float spacing, bool controlWidth, bool controlHeight, bool expandWidth, bool expandHeight)
{
    auto const* self = GetComponent<RectTransform>();
    if (!self)
        return;
    auto const children = LayoutChildren();
    // Returning here also protects the code below, which takes the child count minus one and
    // divides by the count.
    if (children.empty())
        return;
    Vector2 const box = self->Size();
    Vector2 const avail { box.X - Padding.Left - Padding.Right, box.Y - Padding.Top - Padding.Bottom };
    // From here on the width and height flags are read as main and cross, so a single calculation
    // serves rows and columns.
    bool const controlMain = vertical ? controlHeight : controlWidth;
    bool const controlCross = vertical ? controlWidth : controlHeight;
    bool const expandMain = vertical ? expandHeight : expandWidth;
    bool const expandCross = vertical ? expandWidth : expandHeight;
    float const availMain = vertical ? avail.Y : avail.X;
    float const availCross = vertical ? avail.X : avail.Y;

    std::vector<Vector2> sizes; // (main, cross) per child
    float total = 0;
    for (auto* child : children) {
        Vector2 const current = child->Size();
        Vector2 const preferred = (controlMain || controlCross) ? PreferredSizeOf(child->GetGameObject()) : current;
        float main = vertical ? (controlMain ? preferred.Y : current.Y) : (controlMain ? preferred.X : current.X);
        float cross = vertical ? current.X : current.Y;
        // An uncontrolled child keeps its current cross size even if expansion is on; a controlled
        // one takes the full cross space or its preferred size.
        if (controlCross)
            cross = expandCross ? availCross : (vertical ? preferred.X : preferred.Y);
        sizes.push_back({ main, cross });
        total += main;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    // Spare room is shared equally, not in proportion. With 300 available, children of 100 and 50
    // and spacing 10, the total is 160, so each gains 70 and they become 170 and 120. Children are
    // not shrunk when the total is too large.
    if (controlMain && expandMain && total < availMain) {
        float const extra = (availMain - total) / static_cast<float>(children.size());
        for (auto& s : sizes)
            s.X += extra;
        total = availMain;
    }
    // The alignment is read as a 3 by 3 table, row by row: value 5 is column 2, row 1, giving
    // factors 1 across and 0.5 down.
    int const anchor = static_cast<int>(ChildAlignment);
    float const alignMain = vertical ? (anchor / 3) * 0.5f : (anchor % 3) * 0.5f;
    float const alignCross = vertical ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
    // A line longer than the space starts at the padding and runs over the far end, whatever the
    // alignment.
    float cursor = std::max(0.f, availMain - total) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Not held at zero, unlike the main axis: a centred child of 120 in a space of 100 gets
        // -10 and sticks out equally on both sides.
        float const crossOffset = (availCross - sizes[i].Y) * alignCross;
        // Sizes are stored as (main, cross), so a column swaps them back into width and height.
        if (vertical)
            PlaceChild(*children[i], Padding.Left + crossOffset, Padding.Top + cursor, sizes[i].Y, sizes[i].X);
        else
            PlaceChild(*children[i], Padding.Left + cursor, Padding.Top + crossOffset, sizes[i].X, sizes[i].Y);
        cursor += sizes[i].X + spacing;
    }
}

} // namespace Platform::Ui
