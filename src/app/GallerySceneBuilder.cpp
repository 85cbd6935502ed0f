// GallerySceneBuilder: the art in a grid, the widgets, and the game's layouts filled with samples.
#include "app/GallerySceneBuilder.h"

#include "app/CardGalleryPage.h"
#include "app/CitySceneBuilder.h"
#include "app/SharedSceneObjects.h"
#include "city/ProfileScreenView.h"
#include "city/ProfileView.h"
#include "main_menu/MaintenanceScreenView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/art/ProceduralArt.h"
#include "shell/ErrorManager.h"
#include "shell/Settings.h"
#include "shell/ViewManager.h"
#include "ui_kit/Grid.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/PaintedArt.h"
#include "ui_kit/Panel.h"
#include "ui_kit/ScrollList.h"
#include "ui_kit/TextButton.h"
#include "ui_kit/WideLayout.h"

#include <algorithm>

namespace Runeholm::App {

using namespace Platform::Ui;
using namespace UiKit;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

constexpr Vector2 SpritesSize { 1050, 1330 };
constexpr Vector2 ControlsSize { 1050, 430 };

void Sprites(Engine& engine, GameObject& panel)
{
    // Every sprite the art module paints, then the art set's portraits, in a grid that scrolls
    // when it outgrows the panel (the backdrops show their paintings when the art set is there).
    auto& list = ScrollList::Make(engine, Stretched(engine, "Viewport", panel, Insets::All(18)));
    Grid(list.Content(), { 120, 120 }, { 4, 4 });
    auto names = ProceduralArt::Names();
    for (auto const& name : PaintedArt::SpriteNames())
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    for (auto const& name : names) {
        auto& cell = engine.CreateObject(name, &list.Content());
        cell.AddComponent<RectTransform>();
        bool const sliced = name.starts_with("panel") || name.starts_with("button") || name == "input_field";
        auto& image = cell.AddComponent<Image>(Sprite::Named(name), sliced ? ImageType::Sliced : ImageType::Simple);
        image.PreserveAspect = !sliced;
    }
}

void Controls(Engine& engine, GameObject& controls)
{
    auto& button = Anchored(engine, "Button", controls, Anchor::TopLeft, { 40, -40 }, { 440, 130 });
    auto& clicks = TextButton(engine, button, ButtonStyle::Gold, "Кнопка · 按钮");
    auto* caption = button.Find("Text")->GetComponent<Text>();
    int count = 0;
    clicks.OnClick.AddListener([caption, count]() mutable { caption->SetText("× " + std::to_string(++count)); });

    auto& field = Anchored(engine, "InputField", controls, Anchor::TopRight, { -40, -40 }, { 480, 130 });
    Panel(field, PanelStyle::Field);
    auto& placeholder = Label(engine, field, "Введите текст", { .Ink = Palette::Muted, .Wrap = false }, { 24, 24, 8, 8 });
    auto& typed = Label(engine, field, "", { .Wrap = false }, { 24, 24, 8, 8 });
    typed.RichText = false;
    auto& input = field.AddComponent<InputField>();
    input.TextComponent = &typed;
    input.Placeholder = &placeholder;

    auto& slider = Anchored(engine, "Slider", controls, Anchor::Bottom, { 0, 170 }, { 900, 44 });
    slider.AddComponent<Image>(Sprite::Named("slider_track"), ImageType::Sliced);
    auto& fill = engine.CreateObject("Fill", &slider);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.AnchorMin = { 0, 0 };
    fillRect.AnchorMax = { 0, 1 };
    fillRect.Pivot = { 0, 0.5f };
    fillRect.SizeDelta = { 0, 0 };
    fill.AddComponent<Image>(Sprite::Named("slider_fill"), ImageType::Sliced);
    auto& handle = Anchored(engine, "Handle", slider, Anchor::Left, {}, { 90, 90 });
    RectTransform::Of(handle)->Pivot = { 0.5f, 0.5f };
    handle.AddComponent<Image>(Sprite::Named("slider_handle"));
    auto& valueText = Label(engine, Anchored(engine, "Value", controls, Anchor::Bottom, { 0, 60 }, { 900, 70 }), "Громкость: 7",
        { .Size = TypeScale::Caption, .Wrap = false });
    auto& control = slider.AddComponent<Slider>();
    control.MinValue = 0;
    control.MaxValue = 10;
    control.WholeNumbers = true;
    control.FillRect = &fillRect;
    control.HandleRect = RectTransform::Of(handle);
    control.OnValueChanged.AddListener([&valueText](float v) { valueText.SetText("Громкость: " + std::to_string(static_cast<int>(v))); });
    control.SetValueWithoutNotify(7);
}

// The City as a signed-in player sees it, without a server: sample values in the profile.
void CityPage(Engine& engine)
{
    Injections::CitySceneInstaller installer;
    CitySceneBuilder::Build(engine, installer);
    // In the game the settings are awake before the City is built; here they wake after it, so
    // they translate its phrase keys when they start.
    if (auto* found = engine.FindWithTag(SharedSceneObjects::SettingsTag))
        if (auto* settings = found->GetComponent<::UI::Settings>())
            settings->ForTranslate.emplace_back(installer._profileView->GetGameObject().Parent());
    auto& view = *installer._profileView;
    view.SetNickname("Brannoch_the_Bold");
    view.SetFur("1250");
    view.SetGem("38");
    view.SetEnergy("25/25");
    view.SetAppVersion("1.0.0 (1007705)");
}

// The City with its profile screen open, as its entry opens it.
void CityProfilePage(Engine& engine)
{
    CityPage(engine);
    auto* manager = engine.FindWithTag(SharedSceneObjects::ViewManagerTag)->GetComponent<::UI::ViewManager>();
    manager->ShowView(::UI::ViewKey::Profile);
    // Without the scene's scope the screen has no profile to lend its parts to: sample values.
    if (auto* screen = engine.FindObjectOfType<::UI::City::ProfileScreenView>()) {
        screen->_nickInProfile->SetText("Brannoch_the_Bold");
        screen->_newNickname->SetText("Brannoch_the_Bold");
        if (auto* found = engine.FindWithTag(SharedSceneObjects::SettingsTag))
            if (auto* settings = found->GetComponent<::UI::Settings>())
                settings->ForTranslate.emplace_back(&screen->GetGameObject());
    }
}

void MaintenancePage(Engine& engine)
{
    auto& manager = SharedSceneObjects::Ensure(engine);
    Backdrop(engine, ScreenCanvas(engine, "Backdrop"), "scene_menu");
    manager.ShowView(::UI::ViewKey::MaintenanceScreen);
    // Without a server the view's presenter has nothing to ask: the view stays asleep and shows
    // a sample notice.
    if (auto* view = engine.FindObjectOfType<UI::MainMenu::MaintenanceScreenView>()) {
        view->SetEnabled(false);
        // The title is a phrase key, translated when the settings start; the server's
        // description comes in the player's language.
        view->SetMessage("Сервис временно недоступен.", "Scheduled maintenance. The service is back at 14:00 (UTC).");
        if (auto* found = engine.FindWithTag(SharedSceneObjects::SettingsTag))
            if (auto* settings = found->GetComponent<::UI::Settings>())
                settings->ForTranslate.emplace_back(&view->GetGameObject());
    }
}

void PopupPage(Engine& engine)
{
    SharedSceneObjects::Ensure(engine);
    Backdrop(engine, ScreenCanvas(engine, "Backdrop"), "scene_city");
    // The overlay wakes after this build: its manager is reached through its object, not as the instance.
    auto* overlay = engine.FindWithTag(SharedSceneObjects::OverlayTag);
    if (auto* errors = overlay ? overlay->GetComponent<::UI::ErrorManager>() : nullptr)
        errors->Error("The server did not answer in time. Check the connection and try again; the request is kept and sent "
                      "again once the server answers.",
            "Connection");
}

} // namespace

std::vector<std::string> const& GallerySceneBuilder::Pages()
{
    static std::vector<std::string> const pages { "widgets", "city", "city-profile", "maintenance", "popup", "cards" };
    return pages;
}

std::string GallerySceneBuilder::SceneOf(std::string const& page)
{
    return page == "widgets" ? SceneName : std::string(SceneName) + "." + page;
}

void GallerySceneBuilder::Register(Engine& engine)
{
    engine.RegisterScene(SceneName, &Build);
    engine.RegisterScene(SceneOf("city"), &CityPage);
    engine.RegisterScene(SceneOf("city-profile"), &CityProfilePage);
    engine.RegisterScene(SceneOf("maintenance"), &MaintenancePage);
    engine.RegisterScene(SceneOf("popup"), &PopupPage);
    engine.RegisterScene(SceneOf("cards"), &CardGalleryPage::Build);
}

void GallerySceneBuilder::Build(Engine& engine)
{
    auto& root = ScreenCanvas(engine, "Canvas");
    Backdrop(engine, root, "scene_menu");
    Label(engine, Anchored(engine, "Title", root, Anchor::Top, { 0, -20 }, { 1040, 90 }),
        "<b>Руны</b> · <color=#F2C45CFF>Runeholm</color> · 符文", { .Size = TypeScale::Title, .Ink = Palette::Light, .Wrap = false });

    auto& sprites = Anchored(engine, "Sprites", root, Anchor::Top, { 0, -120 }, SpritesSize);
    Panel(sprites, PanelStyle::Framed);
    Sprites(engine, sprites);
    auto& controls = Anchored(engine, "Controls", root, Anchor::Bottom, { 0, 30 }, ControlsSize);
    Panel(controls, PanelStyle::Dark);
    Controls(engine, controls);

    // Side by side on a wide window: the sprites at the left, taller, the controls at the right.
    auto& columns = root.AddComponent<WideLayout>();
    columns.Add(*RectTransform::Of(sprites), Placement::CentredAt({ 0.25f, 0.5f }, { 0, -50 }, { SpritesSize.X, 1700 }));
    columns.Add(*RectTransform::Of(controls), Placement::CentredAt({ 0.75f, 0.5f }, { 0, -50 }, ControlsSize));
}

} // namespace Runeholm::App
