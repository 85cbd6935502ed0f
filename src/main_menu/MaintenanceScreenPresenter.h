// MaintenanceScreenPresenter: the maintenance screen's texts, its periodic check and the hub's notices.
#pragma once

#include "api/repositories/IMaintenanceRepository.h"
#include "hubs/events/IEventsRepository.h"
#include "main_menu/IMaintenanceScreenPresenter.h"
#include "main_menu/IMaintenanceScreenView.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"
#include "shell/IViewManager.h"

namespace Runeholm::UI::MainMenu {

// Lives as long as its view. The hub keeps the change handler for the rest of the connection, so
// the handler is bound to the presenter's task scope: once the presenter is gone it does nothing.
class MaintenanceScreenPresenter final : public IMaintenanceScreenPresenter {
public:
    static constexpr double CheckInterval = 60;
    static constexpr char const* Title = "Сервис временно недоступен.";

    explicit MaintenanceScreenPresenter(IMaintenanceScreenView& view)
        : _view(view)
    {
    }
    void Inject(Platform::Di::Container& container);

    Platform::Async::Task<void> DisplayServerState() override;
    // The periodic check, as a routine of the view.
    Platform::Engine::Routine PeriodicCheck();

private:
    void HideIfOver(bool isStarted);

    IMaintenanceScreenView& _view;
    ::Runeholm::Data::Repositories::IMaintenanceRepository* _maintenanceRepository = nullptr;
    ::Data::Repositories::IEventsRepository* _eventsRepository = nullptr;
    ::UI::IViewManager* _viewManager = nullptr;
    bool _hidden = false;
    Platform::Async::TaskScope _tasks; // last: it goes first, and the handlers given out go quiet
};

} // namespace Runeholm::UI::MainMenu
