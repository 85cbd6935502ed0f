// ProfilePresenter: the city's live connection, the profile's balances, nickname and logout.
#pragma once

#include "api/LocalSignOut.h"
#include "api/models/ValueTypes.h"
#include "api/repositories/IUserRepository.h"
#include "city/IProfilePresenter.h"
#include "city/IProfileView.h"
#include "hubs/events/IEventsRepository.h"
#include "hubs/events/IEventsRepositoryConnectionDelegate.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"
#include "shell/GameState.h"
#include "shell/IViewManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI::City {

// Collaborators come from the scene scope (Inject, which fails naming a missing binding); the view
// is the constructor's argument. The panel draws the game state and redraws from its change news;
// the hub's balance news only changes the state. The events hub outlives the city, so the handlers
// given to it are bound to the presenter's task scope and go quiet once the scene (and this
// presenter) is gone; a nickname request still under way then ends unresumed.
// Every connection, a resumed one included, is a new one: all three handlers subscribe again.
// Main thread only.
class ProfilePresenter final : public IProfilePresenter {
public:
    static constexpr int EnergyCap = 25;
    static constexpr char const* InvalidNickname = "Недопустимый никнейм";

    explicit ProfilePresenter(IProfileView& view)
        : _view(view)
    {
    }
    ProfilePresenter(ProfilePresenter const&) = delete;
    ProfilePresenter& operator=(ProfilePresenter const&) = delete;
    void Inject(Platform::Di::Container& container);

    void OnStart() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnLogout() override;
    void OnChangeNickname(std::string value) override;

    // The awaitable form of OnChangeNickname.
    Platform::Async::Task<void> ChangeNickname(std::string value);

    // The floor of the energy, with "/25" appended up to the cap.
    static std::string EnergyText(::Data::Decimal const& energy);

private:
    void Connect();
    void OnAccountSumsChanged(std::vector<::Data::Models::EventsHub::AccountSumChangeModel> const& changes);
    void OnExpeditionTick(::Data::Models::EventsHub::ExpeditionTickProcessedModel const& tick);
    void OnMaintenanceChanged(std::optional<::Data::Models::EventsHub::MaintenanceModel> const& model);
    void OnGameStateChanged(::UI::GameStateChange const& change);
    void ShowNickname();
    void ShowBalances();

    IProfileView& _view;
    std::vector<::Data::Repositories::IEventsRepositoryConnectionDelegate*> _eventsRepositoryConnectionDelegates;
    ::Data::Repositories::IEventsRepository* _eventsRepository = nullptr;
    ::Data::Repositories::IUserRepository* _userRepository = nullptr;
    ::UI::GameState* _gameState = nullptr;
    ::UI::IViewManager* _viewManager = nullptr;
    ::Data::LocalSignOut* _signOut = nullptr;
    ::UI::GameStateChanges::Subscription _stateChanges;
    Platform::Async::TaskScope _tasks; // last: it goes first, and the handlers given out go quiet
};

} // namespace UI::City
