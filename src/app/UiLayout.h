// UiLayout: the few steps every scene layout repeats: a rectangle, a label, a picture, a button.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Runeholm::App::UiLayout {

// The palette of the art: gold on deep blue.
inline constexpr Platform::Ui::Color Gold = Platform::Ui::Color::Bytes(242, 196, 92);
inline constexpr Platform::Ui::Color Parchment = Platform::Ui::Color::Bytes(236, 226, 200);
inline constexpr Platform::Ui::Color ButtonInk = Platform::Ui::Color::Bytes(40, 22, 6);
inline constexpr Platform::Ui::Color Veil { 0, 0, 0, 0.6f };

// An object with a rectangle placed at one anchor point of its parent.
inline Platform::Engine::GameObject& Box(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent,
                                         Platform::Ui::Vector2 anchor, Platform::Ui::Vector2 position, Platform::Ui::Vector2 size)
{
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddComponent<Platform::Ui::RectTransform>().Place(anchor, position, size);
    return object;
}

// An object stretched over its parent, inset by the margins.
inline Platform::Engine::GameObject& Fill(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent,
                                          float left = 0, float right = 0, float top = 0, float bottom = 0)
{
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddComponent<Platform::Ui::RectTransform>().Stretch(left, right, top, bottom);
    return object;
}

inline Platform::Ui::Text& Label(Platform::Engine::Engine& engine, Platform::Engine::GameObject& parent, std::string text, float size,
                                 Platform::Ui::Color color = Platform::Ui::Color::White(),
                                 Platform::Ui::TextAnchor alignment = Platform::Ui::TextAnchor::MiddleCenter)
{
    auto& label = Fill(engine, "Text", parent).AddComponent<Platform::Ui::Text>(std::move(text), size, alignment);
    label.SetColor(color);
    return label;
}

inline Platform::Ui::Image& Picture(Platform::Engine::GameObject& object, char const* sprite, bool sliced = false)
{
    auto& image = object.AddComponent<Platform::Ui::Image>(Platform::Ui::Sprite::Named(sprite),
                                                           sliced ? Platform::Ui::ImageType::Sliced : Platform::Ui::ImageType::Simple);
    image.PreserveAspect = !sliced;
    return image;
}

// A sliced button sprite with a centred caption.
inline Platform::Ui::Button& TextButton(Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, char const* sprite,
                                        std::string caption, float size = 48, Platform::Ui::Color ink = ButtonInk)
{
    Picture(object, sprite, true);
    Label(engine, object, std::move(caption), size, ink).Style = Platform::Ui::FontStyle::Bold;
    return object.AddComponent<Platform::Ui::Button>();
}

} // namespace Runeholm::App::UiLayout
