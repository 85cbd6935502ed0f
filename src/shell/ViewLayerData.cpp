// ViewLayerData: spawning and clearing.
#include "shell/ViewLayerData.h"

#include "core/CustomLogger.h"
#include "platform/engine/Engine.h"

#include <stdexcept>

namespace UI {

// Keeps a layer to one view at a time: a spawn is refused unless the layer counts as empty, so
// callers clear first. Clearing destroys the view's whole object and drops the reference.
bool ViewLayerData::IsLayerEmpty() const
{
    auto* view = CurrentView.Get();
    return !view || view->GetGameObject().IsDestroyed();
}

BaseView& ViewLayerData::SpawnView(BaseView const& viewPrefab)
{
    auto* root = Root.Get();
    if (!IsLayerEmpty())
        throw std::runtime_error("Layer is not empty: " + (root ? root->Name() : std::string()));
    auto& view = viewPrefab.GetEngine().Instantiate(viewPrefab, root);
    CurrentView = &view;
    LoggerUtils::CustomLogger::Log(view.GetGameObject().Name());
    return view;
}

void ViewLayerData::ClearLayer()
{
    if (auto* view = CurrentView.Get(); view && !view->GetGameObject().IsDestroyed())
        view->GetEngine().Destroy(view->GetGameObject());
    // Dropped in either case, so a view already destroyed elsewhere leaves no stale reference.
    CurrentView = nullptr;
}

} // namespace UI
