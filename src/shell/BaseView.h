// BaseView: the common base of every screen view, giving each the services of IBaseView.
#pragma once

#include "platform/engine/Component.h"
#include "shell/IBaseView.h"
#include "shell/ViewKey.h"

namespace UI {

// Views derive from it through Cloneable<TheView, BaseView>. The layer and key say where the view
// manager spawns a template of it. IBaseView is a virtual base, so a view's own interface that
// extends it (virtually too) shares these operations instead of declaring them again.
class BaseView : public Platform::Engine::Component, public virtual IBaseView {
public:
    ViewLayer _layer = ViewLayer::Screen;
    ViewKey _key = ViewKey::None;

    ViewLayer Layer() const { return _layer; }
    ViewKey Key() const { return _key; }

    void LoadScene(std::string name) final;
    void ShowError(std::string message, std::string header) final;
    void ShowInfo(std::string message) final;
    void StartLoadingAnimation() override;
    void StopLoadingAnimation() override;
    void StartRoutine(Platform::Engine::Routine routine) override;
};

} // namespace UI
