// LinearLayoutGroup: places the active children in one line along an axis, in child order.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform::Ui {

enum class LayoutAxis { Horizontal, Vertical };

template<LayoutAxis Axis> class LinearLayoutGroup final : public Engine::Cloneable<LinearLayoutGroup<Axis>, LayoutGroup> {
public:
    float Spacing = 0;
    // Controlled sizes come from each child's preferred size; force-expand shares the free space.
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    Vector2 PreferredSize() const override { return this->PreferredLinear(Vertical, Spacing, ChildControlWidth, ChildControlHeight); }
    void Arrange() override
    {
        this->ArrangeLinear(Vertical, Spacing, ChildControlWidth, ChildControlHeight, ChildForceExpandWidth, ChildForceExpandHeight);
    }

private:
    static constexpr bool Vertical = Axis == LayoutAxis::Vertical;
};

} // namespace Platform::Ui
