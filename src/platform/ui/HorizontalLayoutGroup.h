// HorizontalLayoutGroup: places the active children in a horizontal line, in child order.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform::Ui {

class HorizontalLayoutGroup final : public Engine::Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    float Spacing = 0;
    // Controlled sizes come from each child's preferred size; force-expand shares the free space.
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    Vector2 PreferredSize() const override { return PreferredLinear(false, Spacing, ChildControlWidth, ChildControlHeight); }
    void Arrange() override
    {
        ArrangeLinear(false, Spacing, ChildControlWidth, ChildControlHeight, ChildForceExpandWidth, ChildForceExpandHeight);
    }
};

} // namespace Platform::Ui
