// ViewManager: show and hide with the messages callers rely on.
#include "shell/ViewManager.h"

#include "shell/NullReferenceException.h"

#include <stdexcept>

namespace UI {

// Turns a view key into a template, then into the layer that template names, and spawns or clears
// there. Both lookups throw on failure before the layer is touched.
ViewLayerData& ViewManager::LayerOf(BaseView const& prefab)
{
    auto it = _layers.find(prefab.Layer());
    if (it == _layers.end())
        throw std::out_of_range("The given key '" + ToString(prefab.Layer()) + "' was not present in the dictionary.");
    return it->second;
}

void ViewManager::ShowView(ViewKey view)
{
    auto* prefab = (*_prefabs)[view];
    if (!prefab)
        throw NullReferenceException("No " + ToString(view) + " screen in ScreenPrefabMap!");
    // Clearing comes first because SpawnView throws on a layer that still shows a view; showing
    // the same key twice therefore makes a fresh copy.
    auto& layer = LayerOf(*prefab);
    if (!layer.IsLayerEmpty())
        layer.ClearLayer();
    layer.SpawnView(*prefab);
}

void ViewManager::HideView(ViewKey view)
{
    auto* prefab = (*_prefabs)[view];
    if (!prefab)
        throw NullReferenceException("No " + ToString(view) + " screen in ScreenPrefabMap!");
    auto& layer = LayerOf(*prefab);
    if (layer.IsLayerEmpty())
        throw NullReferenceException("Экран " + ToString(view) + " отсутствует на сцене");
    layer.ClearLayer();
}

} // namespace UI
