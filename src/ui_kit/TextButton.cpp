// TextButton: sprite and ink by style.
#include "ui_kit/TextButton.h"

#include "platform/ui/Image.h"
#include "ui_kit/Label.h"

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Builds a button in three steps: a sliced Image on the object, the caption through Label, and the
// Button component, which is returned. The style decides the sprite and the caption's ink and
// nothing else.
Button& TextButton(
    Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, ButtonStyle style, std::string caption, float size)
{
    struct Look {
        char const* sprite;
        Color ink;
    };
    // Gold's look doubles as the starting value, so a style outside the enum still gets a sprite
    // and a readable ink.
    Look look { "button", Palette::Ink };
    switch (style) {
    case ButtonStyle::Gold:
        break;
    case ButtonStyle::Blue:
        look = { "button_blue", Palette::Light };
        break;
    case ButtonStyle::Green:
        look = { "button_green", Palette::Ink };
        break;
    case ButtonStyle::Red:
        look = { "button_red", Palette::Light };
        break;
    case ButtonStyle::Light:
        look = { "panel_light", Palette::Ink };
        break;
    }
    object.AddComponent<Image>(Sprite::Named(look.sprite), ImageType::Sliced);
    // The inset keeps the caption off the sprite's frame.
    Label(engine, object, std::move(caption), { .Size = size, .Ink = look.ink, .Bold = true, .Wrap = false }, { 24, 24, 8, 8 });
    return object.AddComponent<Button>();
}

} // namespace Runeholm::UiKit
