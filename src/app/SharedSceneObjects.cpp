// SharedSceneObjects: creating the shared objects once and refreshing the view templates per scene.
#include "app/SharedSceneObjects.h"

#include "collection/Dictionary.h"
#include "main_menu/MaintenanceScreenView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameState.h"
#include "shell/ScenePersistentObject.h"
#include "shell/Settings.h"
#include "shell/ShellOverlay.h"
#include "shell/UIBlocker.h"
#include "shell/ViewManager.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Panel.h"

namespace Runeholm::App {

using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using namespace Platform::Ui;

namespace {

::UI::ViewManager& CreateViewManager(Engine& engine)
{
    auto& root = UiKit::ScreenCanvas(engine, "ViewManager", SharedSceneObjects::ViewLayersSortOrder);
    root.SetTag(SharedSceneObjects::ViewManagerTag);
    root.AddComponent<Injections::ScenePersistentObject>();
    auto& manager = root.AddComponent<::UI::ViewManager>();
    // Layers stack in drawing order: a notification covers a window, a window covers a screen.
    for (auto layer : { ::UI::ViewLayer::Screen, ::UI::ViewLayer::Window, ::UI::ViewLayer::Notification }) {
        manager._layers[layer].Root = &UiKit::Stretched(engine, ::UI::ToString(layer) + "Layer", root);
    }
    return manager;
}

::UI::Settings& CreateSettings(Engine& engine)
{
    auto& object = engine.CreateObject("Settings");
    object.SetTag(SharedSceneObjects::SettingsTag);
    object.AddComponent<Injections::ScenePersistentObject>();
    return object.AddComponent<::UI::Settings>();
}

// Covers everything under it (its veil takes the pointer) until maintenance is over.
::UI::BaseView& MaintenanceScreenTemplate(Engine& engine)
{
    using namespace UiKit;
    auto& root = engine.CreateTemplate("MaintenanceScreen");
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Image>().SetColor(Palette::Night);
    auto& window = Anchored(engine, "Window", root, Anchor::Center, {}, { 940, 760 });
    Panel(window, PanelStyle::Framed);
    Anchored(engine, "Icon", window, Anchor::Top, { 0, -50 }, { 150, 150 }).AddComponent<Image>(Sprite::Named("icon_power")).PreserveAspect
        = true;
    auto& title = Label(engine, Anchored(engine, "Title", window, Anchor::Top, { 0, -220 }, { 860, 100 }), "Сервис временно недоступен.",
        { .Size = TypeScale::Heading, .Ink = Palette::Gold, .Bold = true });
    auto& description = Label(engine, Stretched(engine, "Description", window, { 60, 60, 340, 60 }), "Проводятся технические работы.");
    auto& view = root.AddComponent<UI::MainMenu::MaintenanceScreenView>();
    view._titleLabel = &title;
    view._descriptionLabel = &description;
    return view;
}

// View templates belong to the scene being built; the map is made anew for each scene.
std::shared_ptr<::UI::ViewPrefabMap> SceneViewTemplates(Engine& engine)
{
    auto map = std::make_shared<::UI::ViewPrefabMap>();
    map->_views.emplace_back(&MaintenanceScreenTemplate(engine));
    return map;
}

} // namespace

::UI::ViewManager& SharedSceneObjects::Ensure(Engine& engine)
{
    ::UI::ViewManager* manager = nullptr;
    if (auto* found = engine.FindWithTag(ViewManagerTag))
        manager = found->GetComponent<::UI::ViewManager>();
    if (!manager)
        manager = &CreateViewManager(engine);
    manager->_prefabs = SceneViewTemplates(engine);

    ::UI::Settings* settings = nullptr;
    if (auto* found = engine.FindWithTag(SettingsTag))
        settings = found->GetComponent<::UI::Settings>();
    else
        settings = &CreateSettings(engine);

    if (!engine.FindWithTag(OverlayTag)) {
        auto* overlay = ::UI::ShellOverlay::Build(engine).Canvas;
        overlay->SetTag(OverlayTag);
        // Its button and veil texts are phrase keys, in the player's language from the first frame.
        if (settings)
            settings->ForTranslate.emplace_back(overlay);
    } else if (auto* blocker = ::UI::UIBlocker::Instance())
        // The requests of the scene before are gone with it (the main menu loads the City without
        // ending its loading state): a new scene starts unblocked.
        blocker->HardBlock(false);
    return *manager;
}

::UI::GameState& SharedSceneObjects::CreateGameState(Engine& engine)
{
    auto& object = engine.CreateObject("GameState");
    object.SetTag(GameStateTag);
    auto& state = object.AddComponent<::UI::GameState>();
    state.Dic = &HeroCatalogue();
    return state;
}

::UI::Dictionary& SharedSceneObjects::HeroCatalogue()
{
    static ::UI::Dictionary catalogue = ::UI::Dictionary::WithEditorDefaults();
    return catalogue;
}

} // namespace Runeholm::App
