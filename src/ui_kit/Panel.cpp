// Panel: the panel sprites by style.
#include "ui_kit/Panel.h"

#include "ui_kit/Palette.h"

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Picks a sprite name for the style and adds one Image to the object; a style that leaves the name
// null gets a flat Image in the veil colour instead of a sliced sprite.
Image& Panel(Platform::Engine::GameObject& object, PanelStyle style)
{
    char const* sprite = nullptr;
    switch (style) {
    case PanelStyle::Framed:
        sprite = "panel";
        break;
    case PanelStyle::Dark:
        sprite = "panel_dark";
        break;
    case PanelStyle::Parchment:
        sprite = "panel_light";
        break;
    case PanelStyle::Field:
        sprite = "input_field";
        break;
    case PanelStyle::Veil:
        break;
    }
    // Veil ends up here, and so would a value outside the enum.
    if (!sprite) {
        auto& veil = object.AddComponent<Image>();
        veil.SetColor(Palette::Veil);
        return veil;
    }
    return object.AddComponent<Image>(Sprite::Named(sprite), ImageType::Sliced);
}

} // namespace Runeholm::UiKit
