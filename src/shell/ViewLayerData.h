// ViewLayerData: one display layer: where its view is created and which view it shows.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/BaseView.h"

namespace UI {

class ViewLayerData {
public:
    Platform::Engine::Ref<Platform::Engine::GameObject> Root;
    Platform::Engine::Ref<BaseView> CurrentView;

    // A view destroyed (or waiting to be freed) counts as absent.
    bool IsLayerEmpty() const;
    // A copy of the template under Root; fails with "Layer is not empty: <root>" on a shown layer.
    BaseView& SpawnView(BaseView const& viewPrefab);
    void ClearLayer();
};

} // namespace UI
