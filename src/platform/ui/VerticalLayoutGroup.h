// VerticalLayoutGroup: places the active children in a vertical line, in child order.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform::Ui {

class VerticalLayoutGroup final : public Engine::Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    float Spacing = 0;
    // Controlled sizes come from each child's preferred size; force-expand shares the free space.
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    Vector2 PreferredSize() const override { return PreferredLinear(true, Spacing, ChildControlWidth, ChildControlHeight); }
    void Arrange() override
    {
        ArrangeLinear(true, Spacing, ChildControlWidth, ChildControlHeight, ChildForceExpandWidth, ChildForceExpandHeight);
    }
};

} // namespace Platform::Ui
