// SharedSceneObjects: creating the shared objects once and refreshing the view templates per scene.
#include "app/SharedSceneObjects.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameState.h"
#include "shell/ScenePersistentObject.h"
#include "shell/Settings.h"
#include "shell/ShellOverlay.h"
#include "shell/ViewManager.h"

namespace Runeholm::App {

using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using namespace Platform::Ui;

namespace {

::UI::ViewManager& CreateViewManager(Engine& engine)
{
    auto& root = engine.CreateObject("ViewManager");
    root.SetTag(SharedSceneObjects::ViewManagerTag);
    root.AddComponent<Canvas>().SortOrder = SharedSceneObjects::ViewLayersSortOrder;
    root.AddComponent<RectTransform>();
    root.AddComponent<Injections::ScenePersistentObject>();
    auto& manager = root.AddComponent<::UI::ViewManager>();
    // Layers stack in drawing order: a notification covers a window, a window covers a screen.
    for (auto layer : { ::UI::ViewLayer::Screen, ::UI::ViewLayer::Window, ::UI::ViewLayer::Notification }) {
        auto& layerRoot = engine.CreateObject(::UI::ToString(layer) + "Layer", &root);
        layerRoot.AddComponent<RectTransform>().Stretch();
        manager._layers[layer].Root = &layerRoot;
    }
    return manager;
}

void CreateSettings(Engine& engine)
{
    auto& object = engine.CreateObject("Settings");
    object.SetTag(SharedSceneObjects::SettingsTag);
    object.AddComponent<Injections::ScenePersistentObject>();
    object.AddComponent<::UI::Settings>();
}

// The templates the view manager can spawn over any scene (none yet).
std::shared_ptr<::UI::ViewPrefabMap> SceneViewTemplates(Engine&)
{
    return std::make_shared<::UI::ViewPrefabMap>();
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

    if (!engine.FindWithTag(SettingsTag))
        CreateSettings(engine);

    if (!engine.FindWithTag(OverlayTag))
        ::UI::ShellOverlay::Build(engine).Canvas->SetTag(OverlayTag);
    return *manager;
}

::UI::GameState& SharedSceneObjects::CreateGameState(Engine& engine)
{
    auto& object = engine.CreateObject("GameState");
    object.SetTag(GameStateTag);
    return object.AddComponent<::UI::GameState>();
}

} // namespace Runeholm::App
