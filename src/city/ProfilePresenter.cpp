// ProfilePresenter: connection and handlers, the panel's texts, nickname change and logout.
#include "city/ProfilePresenter.h"

#include "core/CustomLogger.h"
#include "main_menu/MainMenuPresenter.h"
#include "main_menu/MaintenanceModelWrapper.h"
#include "main_menu/PlayerDataLoad.h"
#include "platform/engine/Application.h"
#include "shell/widgets/UtilityExtensions.h"

namespace UI::City {

using LoggerUtils::CustomLogger;
using Runeholm::UI::Utils::DecimalExtensions;
namespace EventsHub = ::Data::Models::EventsHub;

// Keeps the City's profile panel in step with the shared game state. Hub news and a successful
// nickname request write to the state, and the state's change news then redraws the view, so the
// handlers for balances never touch the view themselves. Injection has to come before OnStart,
// which already uses the hub and the state. The start and a return from the background both go
// through Connect, which opens the connection and hands over the handlers.
void ProfilePresenter::Inject(Platform::Di::Container& container)
{
    _eventsRepositoryConnectionDelegates = container.ResolveAll<::Data::Repositories::IEventsRepositoryConnectionDelegate>();
    _eventsRepository = &container.Resolve<::Data::Repositories::IEventsRepository>();
    _userRepository = &container.Resolve<::Data::Repositories::IUserRepository>();
    _gameState = &container.Resolve<::UI::GameState>();
    _viewManager = &container.Resolve<::UI::IViewManager>();
    _signOut = &container.Resolve<::Data::LocalSignOut>();
}

std::string ProfilePresenter::EnergyText(::Data::Decimal const& energy)
{
    auto text = DecimalExtensions::FloorToString(energy);
    // The cap is compared with the unrounded amount while the text shows the floor: 24.9 gives
    // "24/25", 25 gives "25/25" and 25.5 gives a plain "25".
    if (energy <= ::Data::Decimal(EnergyCap))
        text += "/" + std::to_string(EnergyCap);
    return text;
}

void ProfilePresenter::Connect()
{
    // Not awaited: a failed connection is logged and the panel keeps the balances it has.
    _tasks.Spawn(_eventsRepository->ConnectAndSubscribe());
    // The delegates are called right after the connection task is spawned, without waiting for its
    // outcome.
    for (auto* connectionDelegate : _eventsRepositoryConnectionDelegates)
        connectionDelegate->OnEventsRepositoryConnected();

    _eventsRepository->OnAccountListSumChanged(
        _tasks.Bind([this](std::vector<EventsHub::AccountSumChangeModel> const& changes) { OnAccountSumsChanged(changes); }));
    _eventsRepository->OnExpeditionTickProcessed(
        _tasks.Bind([this](EventsHub::ExpeditionTickProcessedModel const& tick) { OnExpeditionTick(tick); }));
    _eventsRepository->MaintenanceChanged(
        _tasks.Bind([this](std::optional<EventsHub::MaintenanceModel> const& model) { OnMaintenanceChanged(model); }));
}

void ProfilePresenter::OnStart()
{
    Connect();
    _view.SetAppVersion(Platform::Engine::Application::Version() + " (" + Runeholm::UI::MainMenu::MainMenuPresenter::BuildNumber + ")");
    // The panel redraws from the state's news, whoever changed it.
    _stateChanges = _gameState->Subscribe([this](::UI::GameStateChange const& change) { OnGameStateChanged(change); });
    // Draws what the state already holds, so the panel is filled without waiting for a change.
    ShowNickname();
    ShowBalances();
}

void ProfilePresenter::ShowNickname()
{
    _view.SetNickname(_gameState->UserNick);
}

void ProfilePresenter::ShowBalances()
{
    _view.SetFur(DecimalExtensions::FloorToString(_gameState->Fur));
    _view.SetGem(DecimalExtensions::FloorToString(_gameState->Gem));
    _view.SetEnergy(EnergyText(_gameState->Energy));
}

// A load can replace both nickname and balances, so it redraws both. Other kinds of change, and
// balances of accounts other than Main, leave the panel as it is.
void ProfilePresenter::OnGameStateChanged(::UI::GameStateChange const& change)
{
    if (auto const* balance = std::get_if<::UI::BalanceChanged>(&change)) {
        // The state holds the new amount already: the panel draws all three from it.
        if (balance->Account == ::UI::BalanceAccount::Main)
            ShowBalances();
    } else if (std::holds_alternative<::UI::NicknameChanged>(change)) {
        ShowNickname();
    } else if (std::holds_alternative<::UI::LoadApplied>(change)) {
        ShowNickname();
        ShowBalances();
    }
}

void ProfilePresenter::OnApplicationPause(bool pauseStatus)
{
    if (pauseStatus)
        return;
    Connect();
}

void ProfilePresenter::OnAccountSumsChanged(std::vector<EventsHub::AccountSumChangeModel> const& changes)
{
    // The profile keeps the main account's FUR, GEM and energy; the altars and the to-battle
    // screen keep the others.
    for (auto const& change : changes) {
        if (change.AccountId != _gameState->UserAccounts.AccountId)
            continue;
        // AvailableAfter is the amount after the change, so it is set and not added. The redraw
        // follows from the state's BalanceChanged news.
        if (change.Currency == "FUR" || change.Currency == "GEM" || change.Currency == "ENR")
            _gameState->SetBalance(::UI::BalanceAccount::Main, change.Currency, change.AvailableAfter);
    }
}

void ProfilePresenter::OnExpeditionTick(EventsHub::ExpeditionTickProcessedModel const& tick)
{
    using Runeholm::UI::MainMenu::PlayerDataLoad;
    // The offset is computed anew on each tick from the tick's value and the device clock at that
    // moment, so it follows a device clock that was changed in between.
    _gameState->SetServerOffset(::UI::GameState::SecondsOffset(static_cast<double>(tick.LastProcessedTick), PlayerDataLoad::DeviceNow()));
}

void ProfilePresenter::OnMaintenanceChanged(std::optional<EventsHub::MaintenanceModel> const& model)
{
    Runeholm::UI::MainMenu::MaintenanceModelWrapper const maintenance(model);
    // Started is tested first, so it takes precedence over planned; when neither holds, nothing is
    // shown.
    if (maintenance.IsStarted()) {
        _viewManager->ShowView(::UI::ViewKey::MaintenanceScreen);
    } else if (maintenance.IsPlanned()) {
        _view.ShowInfo(maintenance.PopupMessage());
    }
}

void ProfilePresenter::OnChangeNickname(std::string value)
{
    _tasks.Spawn(ChangeNickname(std::move(value)));
}

// The nickname is taken by value so that it lives in the coroutine's frame and can still be used
// after the await.
Platform::Async::Task<void> ProfilePresenter::ChangeNickname(std::string value)
{
    // Both early exits come before the loading animation starts, so neither has to stop it.
    if (value == _gameState->UserNick)
        co_return;
    if (!Runeholm::UI::Utils::StringExtensions::IsValidNickname(value)) {
        _view.ShowError(InvalidNickname, "");
        co_return;
    }
    _view.StartLoadingAnimation();
    // The error leaves the handlers as text, so success and failure meet again at the single
    // StopLoadingAnimation below. The catch-all keeps exceptions of other types on that path too.
    std::string failure;
    try {
        co_await _userRepository->ChangeMyNickname(value);
    } catch (std::exception const& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error";
    }
    if (failure.empty()) {
        _gameState->SetNickname(value); // the panel follows the state's news
    } else {
        CustomLogger::LogError(failure);
        _view.ShowError(failure, "");
        // The state was not changed, so no news will redraw the panel: the current nickname is put
        // back over the refused one by hand.
        _view.SetNickname(_gameState->UserNick);
    }
    _view.StopLoadingAnimation();
}

void ProfilePresenter::OnLogout()
{
    // ProfileView::Logout calls this before it loads the main menu scene, so the sign-out and the
    // closing are requested while the City is still there.
    _signOut->SignOut();
    _eventsRepository->CloseConnection();
}

} // namespace UI::City
