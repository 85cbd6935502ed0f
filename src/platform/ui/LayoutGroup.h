// LayoutGroup: the base of the groups that place an object's children (rows, columns, grids).
#pragma once

#include "platform/ui/TextLayout.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/Vector2.h"

#include <vector>

namespace Platform::Ui {

class RectTransform;

struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

// Each frame the UI system first asks every group, children before parents, for the size its
// content wants (content-size fitters read it), then lets every group, parents first, place its
// active children: their anchors move to the group's top-left corner. Children with a layout
// element that ignores layout keep their own placement.
class LayoutGroup : public UiComponent {
public:
    Ui::Padding Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    UiKind Kind() const override { return UiKind::LayoutGroup; }
    virtual Vector2 PreferredSize() const = 0;
    virtual void Arrange() = 0;

    // What an object asks a group for: a layout element's sizes, else its own group's content, else
    // its text, else its current size.
    static Vector2 PreferredSizeOf(Engine::GameObject const& object);
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // Places a child by its top-left corner, measured from the group's top-left, y growing down.
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);
    Vector2 PreferredLinear(bool vertical, float spacing, bool controlWidth, bool controlHeight) const;
    void ArrangeLinear(bool vertical, float spacing, bool controlWidth, bool controlHeight, bool expandWidth, bool expandHeight);
};

} // namespace Platform::Ui
