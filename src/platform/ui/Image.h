// Image: a sprite (or a plain colour) drawn in its rectangle, stretched, nine-sliced or filled.
#pragma once

#include "platform/ui/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform::Ui {

class Image final : public Engine::Cloneable<Image, Graphic> {
public:
    Ui::Sprite Sprite;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    float FillAmount = 1;
    // Keeps the sprite's proportions: fitted inside the rectangle, or, with Cover, covering it
    // (centred; what lies beyond is cut by the window or a mask, not by the rectangle).
    bool PreserveAspect = false;
    bool Cover = false;

    Image() = default;
    explicit Image(Ui::Sprite sprite, ImageType type = ImageType::Simple)
        : Sprite(sprite)
        , Type(type)
    {
    }

    // Sizes the rectangle to the sprite's pixels (one unit per pixel).
    void SetNativeSize();
    void Populate(DrawContext& context, Rect canvasRect) override;
};

} // namespace Platform::Ui
