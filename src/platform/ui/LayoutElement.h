// LayoutElement: overrides the sizes a layout group reads from an object.
#pragma once

#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

// A negative value means "not set": the group then uses the object's text or its current size.
class LayoutElement final : public Engine::Cloneable<LayoutElement, UiComponent> {
public:
    bool IgnoreLayout = false;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;
    float FlexibleHeight = -1;

    UiKind Kind() const override { return UiKind::LayoutElement; }
};

} // namespace Platform::Ui
