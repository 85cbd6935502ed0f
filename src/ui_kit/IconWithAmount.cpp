// IconWithAmount: icon and amount on an inset.
#include "ui_kit/IconWithAmount.h"

#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/Label.h"
#include "ui_kit/Panel.h"

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Turns an object that is already placed into an icon and amount pair. It must have its
// RectTransform and final size before the call, because the preferred size, the icon's side and
// the text's inset are worked out from that size once.
Text& IconWithAmount(Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, char const* icon, float size)
{
    Panel(object, PanelStyle::Dark);
    Vector2 const box = RectTransform::Of(object)->SizeDelta;
    auto& element = object.AddComponent<LayoutElement>();
    element.PreferredWidth = box.X;
    element.PreferredHeight = box.Y;

    // A box 60 high gives an icon of 48, with 6 left above and below; the amount's box then starts
    // at 8 + 48 + 8 = 64.
    float const iconSide = box.Y - 12;
    auto& picture = Anchored(engine, "Icon", object, Anchor::Left, { 8, 0 }, { iconSide, iconSide });
    picture.AddComponent<Image>(Sprite::Named(icon)).PreserveAspect = true;
    auto& amount = Stretched(engine, "Amount", object, { 8 + iconSide + 8, 18, 4, 4 });
    return Label(engine, amount, "0", { .Size = size, .Alignment = TextAnchor::MiddleRight, .Wrap = false });
}

} // namespace Runeholm::UiKit
