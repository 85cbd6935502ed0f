// ViewManager: spawns a view template on its layer, replacing what the layer showed, and removes it.
#pragma once

#include "platform/engine/Component.h"
#include "shell/IViewManager.h"
#include "shell/ViewLayerData.h"
#include "shell/ViewPrefabMap.h"

#include <map>
#include <memory>

namespace UI {

// Bound once for the whole run; its object must survive scene loads. At most one view per layer.
class ViewManager final : public Platform::Engine::Cloneable<ViewManager>, public IViewManager {
public:
    std::shared_ptr<ViewPrefabMap> _prefabs = std::make_shared<ViewPrefabMap>();
    std::map<ViewLayer, ViewLayerData> _layers;

    // Fails with NullReferenceException "No <key> screen in ScreenPrefabMap!" for an unknown key,
    // std::out_of_range for a layer that has no entry.
    void ShowView(ViewKey view) override;
    // Fails with NullReferenceException "Экран <key> отсутствует на сцене" when the layer is empty.
    void HideView(ViewKey view) override;

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        for (auto& [layer, data] : _layers) {
            map.Remap(data.Root);
            map.Remap(data.CurrentView);
        }
    }

private:
    ViewLayerData& LayerOf(BaseView const& prefab);
};

} // namespace UI
