// Slider: value rules and visuals.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {

// Keeps the value within its limits and moves the fill and handle to match. A press or drag
// becomes a fraction of the slider's width, which SetNormalizedValue maps to the range and
// SetValue cleans, stores, shows and announces. The limits may be given in either order, in which
// case the value falls from left to right.
float Slider::Clean(float value) const
{
    float const lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    value = std::clamp(value, lo, hi);
    return WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value)
{
    float const cleaned = Clean(value);
    // Compared after cleaning, so with WholeNumbers a drag from 2.2 to 2.4 stays at 2 and raises
    // no event.
    if (cleaned == _value)
        return;
    _value = cleaned;
    UpdateVisuals();
    // Raised last, so listeners find the new value and visuals in place.
    OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value)
{
    _value = Clean(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    // Equal limits would divide by zero.
    return MaxValue == MinValue ? 0.f : std::clamp((_value - MinValue) / (MaxValue - MinValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(MinValue + (MaxValue - MinValue) * normalized);
}

void Slider::FromPointer(Vector2 point)
{
    auto const* rt = GetComponent<RectTransform>();
    if (!rt || !Interactable)
        return;
    Rect const r = rt->WorldRect();
    if (r.Width <= 0)
        return;
    SetNormalizedValue(std::clamp((point.X - r.X) / r.Width, 0.f, 1.f));
}

void Slider::OnPointerDown(PointerEventData& data)
{
    FromPointer(data.Position);
}
void Slider::OnDrag(PointerEventData& data)
{
    FromPointer(data.Position);
}

void Slider::UpdateVisuals()
{
    float const t = NormalizedValue();
    if (auto* fill = FillRect.Get()) {
        fill->AnchorMin.X = 0;
        fill->AnchorMax.X = t;
    }
    if (auto* handle = HandleRect.Get())
        handle->AnchorMin.X = handle->AnchorMax.X = t;
}

} // namespace Platform::Ui
