// GallerySceneBuilder: the art in a grid, then a button, a slider, an input field and rich text.
#include "app/GallerySceneBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/art/ProceduralArt.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using Platform::Engine::GameObject;

namespace {

GameObject& Box(Platform::Engine::Engine& engine, char const* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

Text& Label(Platform::Engine::Engine& engine, GameObject& parent, std::string text, float size, TextAnchor alignment = TextAnchor::MiddleCenter)
{
    auto& object = engine.CreateObject("Label", &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object.AddComponent<Text>(std::move(text), size, alignment);
}

} // namespace

void GallerySceneBuilder::Build(Platform::Engine::Engine& engine)
{
    auto& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();

    auto& background = engine.CreateObject("Background", &root);
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>(Sprite::Named("scene_menu"));

    auto& title = Box(engine, "Title", root, { 0.5f, 1 }, { 0, -20 }, { 1040, 90 });
    Label(engine, title, "<b>Руны</b> · <color=#F2C45CFF>Runeholm</color> · 符文", 64);

    // Every sprite the art module paints, in a grid on a panel.
    auto& panel = Box(engine, "Sprites", root, { 0.5f, 1 }, { 0, -120 }, { 1050, 1330 });
    panel.AddComponent<Image>(Sprite::Named("panel"), ImageType::Sliced);
    auto& grid = engine.CreateObject("Grid", &panel);
    grid.AddComponent<RectTransform>().Stretch(18, 18, 18, 18);
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.CellSize = { 100, 100 };
    layout.Spacing = { 4, 4 };
    for (auto const& name : ProceduralArt::Names()) {
        auto& cell = engine.CreateObject(name, &grid);
        cell.AddComponent<RectTransform>();
        auto& image = cell.AddComponent<Image>(Sprite::Named(name), name.starts_with("panel") || name.starts_with("button") ? ImageType::Sliced : ImageType::Simple);
        image.PreserveAspect = image.Type == ImageType::Simple;
    }

    // The controls.
    auto& controls = Box(engine, "Controls", root, { 0.5f, 0 }, { 0, 30 }, { 1050, 430 });
    controls.AddComponent<Image>(Sprite::Named("panel_dark"), ImageType::Sliced);

    auto& button = Box(engine, "Button", controls, { 0, 1 }, { 40, -40 }, { 440, 130 });
    button.AddComponent<Image>(Sprite::Named("button"), ImageType::Sliced);
    auto& clicks = Label(engine, button, "Кнопка · 按钮", 48);
    clicks.SetColor(Color::Bytes(50, 26, 6));
    int count = 0;
    button.AddComponent<Button>().OnClick.AddListener([&clicks, count]() mutable { clicks.SetText("× " + std::to_string(++count)); });

    auto& field = Box(engine, "InputField", controls, { 1, 1 }, { -40, -40 }, { 480, 130 });
    field.AddComponent<Image>(Sprite::Named("input_field"), ImageType::Sliced);
    auto& placeholder = Label(engine, field, "Введите текст", 44);
    placeholder.SetColor(Color::Bytes(150, 150, 170));
    auto& typed = Label(engine, field, "", 44);
    typed.RichText = false;
    auto& input = field.AddComponent<InputField>();
    input.TextComponent = &typed;
    input.Placeholder = &placeholder;

    auto& slider = Box(engine, "Slider", controls, { 0.5f, 0 }, { 0, 170 }, { 900, 44 });
    slider.AddComponent<Image>(Sprite::Named("slider_track"), ImageType::Sliced);
    auto& fill = engine.CreateObject("Fill", &slider);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.AnchorMin = { 0, 0 };
    fillRect.AnchorMax = { 0, 1 };
    fillRect.Pivot = { 0, 0.5f };
    fillRect.SizeDelta = { 0, 0 };
    fill.AddComponent<Image>(Sprite::Named("slider_fill"), ImageType::Sliced);
    auto& handle = Box(engine, "Handle", slider, { 0, 0.5f }, {}, { 90, 90 });
    RectTransform::Of(handle)->Pivot = { 0.5f, 0.5f };
    handle.AddComponent<Image>(Sprite::Named("slider_handle"));
    auto& value = Box(engine, "Value", controls, { 0.5f, 0 }, { 0, 60 }, { 900, 70 });
    auto& valueText = Label(engine, value, "Громкость: 7", 40);
    auto& control = slider.AddComponent<Slider>();
    control.MinValue = 0;
    control.MaxValue = 10;
    control.WholeNumbers = true;
    control.FillRect = &fillRect;
    control.HandleRect = RectTransform::Of(handle);
    control.OnValueChanged.AddListener([&valueText](float v) { valueText.SetText("Громкость: " + std::to_string(static_cast<int>(v))); });
    control.SetValueWithoutNotify(7);
}

} // namespace Runeholm::App
