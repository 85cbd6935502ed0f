// Button: a tappable object that raises OnClick and tints its graphic by state.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace Platform::Ui {

struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted = Color::Bytes(245, 245, 245);
    Color Pressed = Color::Bytes(200, 200, 200);
    Color Disabled = Color::Bytes(200, 200, 200, 128);
};

// The target graphic is the object's own graphic unless set. A click counts only while the button
// is interactable and its object live.
class Button final : public Engine::Cloneable<Button, UiComponent>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    bool Interactable = true;
    Engine::Ref<Graphic> TargetGraphic;
    ColorBlock Colors;
    UiEvent<> OnClick;

    void OnPointerDown(PointerEventData&) override
    {
        _pressed = true;
        ApplyTint();
    }
    void OnPointerUp(PointerEventData&) override
    {
        _pressed = false;
        ApplyTint();
    }
    void OnPointerEnter(PointerEventData&) override
    {
        _hovered = true;
        ApplyTint();
    }
    void OnPointerExit(PointerEventData&) override
    {
        _hovered = false;
        ApplyTint();
    }
    void OnPointerClick(PointerEventData&) override;

    void RemapReferences(Engine::CloneMap const& map) override { map.Remap(TargetGraphic); }

protected:
    void Awake() override;
    void LateUpdate(double) override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace Platform::Ui
