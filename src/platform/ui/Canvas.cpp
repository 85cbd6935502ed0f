// Canvas: size and scale from the current UI system.
#include "platform/ui/Canvas.h"

#include "platform/ui/UiSystem.h"

namespace Platform::Ui {

float Canvas::ScaleFactor() const
{
    auto* system = UiSystem::Current();
    return system ? system->ScaleFactor() : 1.f;
}

Vector2 Canvas::Size() const
{
    auto* system = UiSystem::Current();
    return system ? system->CanvasSize() : Vector2 { ReferenceWidth, ReferenceHeight };
}

} // namespace Platform::Ui
