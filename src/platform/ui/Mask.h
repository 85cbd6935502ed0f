// Mask: clips the drawing of an object's children to its rectangle (scroll viewports).
#pragma once

#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

// Children outside the rectangle are neither drawn nor hit; the object's own graphic is not clipped.
class Mask final : public Engine::Cloneable<Mask, UiComponent> {
public:
    UiKind Kind() const override { return UiKind::Mask; }
};

} // namespace Platform::Ui
