// Button: state tint and click.
#include "platform/ui/Button.h"

namespace Platform::Ui {

// Picks one tint from the interactable, pressed and hovered state and applies it again wherever
// that state may have changed.
void Button::Awake()
{
    if (!TargetGraphic)
        TargetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable()
{
    _pressed = _hovered = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&)
{
    if (Interactable && IsLive())
        OnClick.Invoke();
}

void Button::ApplyTint()
{
    auto* graphic = TargetGraphic.Get();
    if (!graphic)
        return;
    // Disabled wins over pressed, and pressed over hovered.
    graphic->SetTint(!Interactable ? Colors.Disabled : _pressed ? Colors.Pressed : _hovered ? Colors.Highlighted : Colors.Normal);
}

} // namespace Platform::Ui
