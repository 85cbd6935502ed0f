// CityScreen: what every City screen spawned by the view manager shares: its close button, and going with the City.
#pragma once

#include "platform/di/IInjectable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "shell/IViewManager.h"
#include "shell/ViewKey.h"

namespace UI::City {

// On the root of a screen's template. The view manager keeps its views across scene loads, but a
// City screen belongs to the City: once the City's root (a reference outside the template, so
// clones share it) is gone, the screen removes itself.
class CityScreen final : public Platform::Engine::Cloneable<CityScreen>, public Platform::Di::IInjectable {
public:
    ViewKey _key = ViewKey::None;
    Platform::Engine::Ref<Platform::Ui::Button> _closeButton;
    Platform::Engine::Ref<Platform::Engine::GameObject> _city;

    void Inject(Platform::Di::Container& container) override;
    // Back to the City's main screen.
    void Close();

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Awake() override;
    void Update(double dt) override;

private:
    IViewManager* _viewManager = nullptr;
};

} // namespace UI::City
