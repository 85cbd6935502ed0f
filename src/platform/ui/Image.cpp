// Image: one quad per frame.
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"

namespace Platform::Ui {

// Sizes a rectangle to its sprite and adds one quad per visible image to the frame's draw list.
// Populate drops what would not show, reshapes the rectangle in canvas units and converts it to
// pixels last.
void Image::SetNativeSize()
{
    if (auto* rt = GetComponent<RectTransform>()) {
        Vector2 const size = SpriteLibrary::Instance().NativeSize(Sprite);
        if (size.X > 0) {
            rt->SetWidth(size.X);
            rt->SetHeight(size.Y);
        }
    }
}

void Image::Populate(DrawContext& context, Rect r)
{
    Ui::Color const color = DrawColor();
    if (color.A <= 0 || r.IsEmpty())
        return;
    if ((PreserveAspect || Cover) && Sprite.IsSet()) {
        Vector2 const native = SpriteLibrary::Instance().NativeSize(Sprite);
        if (native.X > 0 && native.Y > 0) {
            float const kx = r.Width / native.X;
            float const ky = r.Height / native.Y;
            // The smaller factor fits, the larger covers, and Cover wins if both flags are set. A
            // 200x100 sprite in a 100x100 rectangle has factors 0.5 and 1: fitted it is 100x50,
            // covering it is 200x100 and starts 50 units left of the rectangle.
            float const k = Cover ? std::max(kx, ky) : std::min(kx, ky);
            Vector2 const size { native.X * k, native.Y * k };
            r = { r.X + (r.Width - size.X) / 2, r.Y + (r.Height - size.Y) / 2, size.X, size.Y };
        }
    }
    DrawCommand command;
    command.Kind = DrawKind::Quad;
    command.Type = Type;
    command.Fill = Fill;
    command.Sprite = Sprite.Id();
    command.FillAmount = FillAmount;
    command.Bounds = context.ToPixels(r);
    command.Tint = color;
    context.List->Add(command);
}

} // namespace Platform::Ui
