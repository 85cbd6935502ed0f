// Graphic: the base of everything drawn (images, texts): a colour, a state tint and hit testing.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

// The colour belongs to the screen (fades and highlights set it); the tint belongs to a
// selectable's state (normal, pressed, disabled) and multiplies it, so neither overwrites the
// other. Transparent graphics still take hits while RaycastTarget is set (input blockers rely on it).
class Graphic : public UiComponent {
public:
    bool RaycastTarget = true;

    UiKind Kind() const override { return UiKind::Graphic; }

    Ui::Color const& GetColor() const { return _color; }
    void SetColor(Ui::Color color) { _color = color; }
    float Alpha() const { return _color.A; }
    void SetAlpha(float alpha) { _color.A = alpha; }
    Ui::Color const& GetTint() const { return _tint; }
    void SetTint(Ui::Color tint) { _tint = tint; }
    Ui::Color DrawColor() const { return _color * _tint; }

    virtual void Populate(DrawContext& context, Rect canvasRect) = 0;
    virtual bool HitTest(Vector2 canvasPoint, Rect canvasRect) const { return canvasRect.Contains(canvasPoint); }

protected:
    Ui::Color _color = Ui::Color::White();
    Ui::Color _tint = Ui::Color::White();
};

} // namespace Platform::Ui
