// MaintenanceScreenView: the screen that covers the game while the server is under maintenance.
#pragma once

#include "main_menu/IMaintenanceScreenView.h"
#include "main_menu/MaintenanceScreenPresenter.h"
#include "platform/async/TaskScope.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "shell/BaseView.h"

#include <memory>

namespace Runeholm::UI::MainMenu {

// A view template of the view manager (key MaintenanceScreen). Each shown copy makes its own
// presenter when it starts and has it injected from the scope that injected the view.
class MaintenanceScreenView final : public Platform::Engine::Cloneable<MaintenanceScreenView, ::UI::BaseView>,
                                    public IMaintenanceScreenView,
                                    public Platform::Di::IInjectable {
public:
    Platform::Engine::Ref<Platform::Ui::Text> _titleLabel;
    Platform::Engine::Ref<Platform::Ui::Text> _descriptionLabel;

    MaintenanceScreenView() { _key = ::UI::ViewKey::MaintenanceScreen; }

    void Inject(Platform::Di::Container& container) override { _diContainer = &container; }
    void SetMessage(std::string title, std::string description) override;
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Start() override;

private:
    Platform::Di::Container* _diContainer = nullptr;
    // Made anew by each copy's start (the template never starts).
    std::shared_ptr<MaintenanceScreenPresenter> _presenter;
    // Last: the presenter's first query ends (unresumed) before the presenter goes.
    Platform::Async::TaskScope _tasks;
};

} // namespace Runeholm::UI::MainMenu
