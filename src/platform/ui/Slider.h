// Slider: a value in a range set by dragging along the slider, with fill and handle rectangles.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace Platform::Ui {

// Left to right. The fill rectangle's right anchor and the handle's anchors follow the normalised
// value; the value comes from the pointer's x across the slider's own rectangle.
class Slider final : public Engine::Cloneable<Slider, UiComponent>, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    bool Interactable = true;
    Engine::Ref<RectTransform> FillRect;
    Engine::Ref<RectTransform> HandleRect;
    UiEvent<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamped to the range (and rounded with WholeNumbers); raises OnValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void RemapReferences(Engine::CloneMap const& map) override
    {
        map.Remap(FillRect);
        map.Remap(HandleRect);
    }

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clean(float value) const;
    void FromPointer(Vector2 canvasPoint);
    void UpdateVisuals();
    float _value = 0;
};

} // namespace Platform::Ui
