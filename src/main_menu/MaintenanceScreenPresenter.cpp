// MaintenanceScreenPresenter: first query, subscription, routine and hiding.
#include "main_menu/MaintenanceScreenPresenter.h"

#include "main_menu/MaintenanceModelWrapper.h"

namespace Runeholm::UI::MainMenu {

void MaintenanceScreenPresenter::Inject(Platform::Di::Container& container)
{
    _maintenanceRepository = &container.Resolve<::Runeholm::Data::Repositories::IMaintenanceRepository>();
    _eventsRepository = &container.Resolve<::Data::Repositories::IEventsRepository>();
    _viewManager = &container.Resolve<::UI::IViewManager>();
}

void MaintenanceScreenPresenter::HideIfOver(bool isStarted)
{
    if (isStarted || _hidden)
        return;
    _hidden = true; // hiding destroys the view; a second hide would fail in the view manager
    _viewManager->HideView(::UI::ViewKey::MaintenanceScreen);
}

Platform::Async::Task<void> MaintenanceScreenPresenter::DisplayServerState()
{
    std::optional<::Data::Models::EventsHub::MaintenanceModel> model;
    try {
        model = co_await _maintenanceRepository->GetMaintenanceInfo();
    } catch (...) {
        co_return; // the screen keeps its first texts; nothing else starts
    }
    MaintenanceModelWrapper const maintenance(model);
    if (!maintenance.IsPlanned() || !maintenance.IsStarted()) {
        HideIfOver(false);
        co_return;
    }
    _view.SetMessage(Title, maintenance.ScreenMessage());
    if (_eventsRepository) {
        _eventsRepository->MaintenanceChanged(
            _tasks.Bind([this](std::optional<::Data::Models::EventsHub::MaintenanceModel> const& changed) {
                HideIfOver(changed && changed->IsStarted);
            }));
    }
    _view.StartRoutine(PeriodicCheck());
}

Platform::Engine::Routine MaintenanceScreenPresenter::PeriodicCheck()
{
    for (;;) {
        co_await Platform::Engine::WaitForSeconds(CheckInterval);
        try {
            auto const model = co_await _maintenanceRepository->GetMaintenanceInfo();
            HideIfOver(MaintenanceModelWrapper(model).IsStarted());
        } catch (...) {
            // The screen stays; the next check comes a minute later.
        }
        if (_hidden)
            co_return;
    }
}

} // namespace Runeholm::UI::MainMenu
