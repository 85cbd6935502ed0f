// ProfilePresenter: connection and handlers, the panel's texts, nickname change and logout.
#include "city/ProfilePresenter.h"

#include "core/CustomLogger.h"
#include "core/PlayerPrefsKey.h"
#include "core/SignInProvider.h"
#include "main_menu/MainMenuPresenter.h"
#include "main_menu/MaintenanceModelWrapper.h"
#include "main_menu/PlayerData.h"
#include "main_menu/PlayerDataLoad.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/IGoogleSignIn.h"
#include "shell/widgets/UtilityExtensions.h"

namespace UI::City {

using LoggerUtils::CustomLogger;
using Runeholm::UI::Utils::DecimalExtensions;
using ::Data::PlayerPrefsKey;
namespace EventsHub = ::Data::Models::EventsHub;

void ProfilePresenter::Inject(Platform::Di::Container& container)
{
    _eventsRepositoryConnectionDelegates = container.ResolveAll<::Data::Repositories::IEventsRepositoryConnectionDelegate>();
    _eventsRepository = container.TryResolve<::Data::Repositories::IEventsRepository>();
    _userRepository = container.TryResolve<::Data::Repositories::IUserRepository>();
    _gameState = container.TryResolve<::UI::GameState>();
    if (!_gameState)
        _gameState = ::UI::GameState::Instance();
    _playerPrefs = container.TryResolve<::Data::IPlayerPrefs>();
    _viewManager = container.TryResolve<::UI::IViewManager>();
    _enginePrefs = container.TryResolve<Platform::Engine::PlayerPrefs>();
    if (!_enginePrefs)
        _enginePrefs = &Platform::Engine::PlayerPrefs::Default();
    _googleSignIn = container.TryResolve<Platform::Services::IGoogleSignIn>();
}

std::string ProfilePresenter::EnergyText(::Data::Decimal const& energy)
{
    auto text = DecimalExtensions::FloorToString(energy);
    if (energy <= ::Data::Decimal(EnergyCap))
        text += "/" + std::to_string(EnergyCap);
    return text;
}

void ProfilePresenter::Connect()
{
    if (!_eventsRepository)
        return;
    // Not awaited: a failed connection is logged and the panel keeps the balances it has.
    _tasks.Spawn(_eventsRepository->ConnectAndSubscribe());
    for (auto* connectionDelegate : _eventsRepositoryConnectionDelegates)
        connectionDelegate->OnEventsRepositoryConnected();

    _eventsRepository->OnAccountListSumChanged(_tasks.Bind([this](std::vector<EventsHub::AccountSumChangeModel> const& changes) {
        OnAccountSumsChanged(changes);
    }));
    _eventsRepository->OnExpeditionTickProcessed(_tasks.Bind([this](EventsHub::ExpeditionTickProcessedModel const& tick) {
        OnExpeditionTick(tick);
    }));
    _eventsRepository->MaintenanceChanged(_tasks.Bind([this](std::optional<EventsHub::MaintenanceModel> const& model) {
        OnMaintenanceChanged(model);
    }));
}

void ProfilePresenter::OnStart()
{
    Connect();
    _view.SetAppVersion(Platform::Engine::Application::Version() + " (" + Runeholm::UI::MainMenu::MainMenuPresenter::BuildNumber + ")");
    if (!_gameState)
        return;
    _view.SetNickname(_gameState->UserNick);
    _view.SetFur(DecimalExtensions::FloorToString(_gameState->Fur));
    _view.SetGem(DecimalExtensions::FloorToString(_gameState->Gem));
    _view.SetEnergy(EnergyText(_gameState->Energy));
}

void ProfilePresenter::OnApplicationPause(bool pauseStatus)
{
    if (pauseStatus)
        return;
    Connect();
}

void ProfilePresenter::OnAccountSumsChanged(std::vector<EventsHub::AccountSumChangeModel> const& changes)
{
    if (!_gameState)
        return;
    for (auto const& change : changes) {
        if (change.AccountId != _gameState->UserAccounts.AccountId || change.Currency.empty())
            continue;
        if (change.Currency == "FUR") {
            _gameState->Fur = change.AvailableAfter;
            _view.SetFur(DecimalExtensions::FloorToString(change.AvailableAfter));
        } else if (change.Currency == "GEM") {
            _gameState->Gem = change.AvailableAfter;
            _view.SetGem(DecimalExtensions::FloorToString(change.AvailableAfter));
        } else if (change.Currency == "ENR") {
            _gameState->Energy = change.AvailableAfter;
            _view.SetEnergy(EnergyText(change.AvailableAfter));
        }
    }
}

void ProfilePresenter::OnExpeditionTick(EventsHub::ExpeditionTickProcessedModel const& tick)
{
    if (!_gameState)
        return;
    using Runeholm::UI::MainMenu::PlayerData;
    using Runeholm::UI::MainMenu::PlayerDataLoad;
    _gameState->ServerTimestampSecondsOffset = PlayerData::SecondsOffset(static_cast<double>(tick.LastProcessedTick), PlayerDataLoad::DeviceNow());
}

void ProfilePresenter::OnMaintenanceChanged(std::optional<EventsHub::MaintenanceModel> const& model)
{
    Runeholm::UI::MainMenu::MaintenanceModelWrapper const maintenance(model);
    if (maintenance.IsStarted()) {
        if (_viewManager)
            _viewManager->ShowView(::UI::ViewKey::MaintenanceScreen);
    } else if (maintenance.IsPlanned()) {
        _view.ShowInfo(maintenance.PopupMessage());
    }
}

void ProfilePresenter::OnChangeNickname(std::string value)
{
    _tasks.Spawn(ChangeNickname(std::move(value)));
}

Platform::Async::Task<void> ProfilePresenter::ChangeNickname(std::string value)
{
    if (!_gameState || value == _gameState->UserNick)
        co_return;
    if (!Runeholm::UI::Utils::StringExtensions::IsValidNickname(value)) {
        _view.ShowError(InvalidNickname, "");
        co_return;
    }
    _view.StartLoadingAnimation();
    std::string failure;
    try {
        co_await _userRepository->ChangeMyNickname(value);
    } catch (std::exception const& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error";
    }
    if (failure.empty()) {
        _view.SetNickname(value);
        _gameState->UserNick = value;
    } else {
        CustomLogger::LogError(failure);
        _view.ShowError(failure, "");
        _view.SetNickname(_gameState->UserNick);
    }
    _view.StopLoadingAnimation();
}

void ProfilePresenter::OnLogout()
{
    if (_playerPrefs && _playerPrefs->GetString(PlayerPrefsKey::TokenProvider) == ::Data::SignInProvider::Google && _googleSignIn) {
        _googleSignIn->SignOut();
        _googleSignIn->Disconnect();
    }
    ClearPrefsKeepingTrainingVersion();
    if (_eventsRepository)
        _eventsRepository->CloseConnection();
}

void ProfilePresenter::ClearPrefsKeepingTrainingVersion()
{
    auto& store = *_enginePrefs;
    bool const hadTrainingVersion = store.HasKey(PlayerPrefsKey::TrainingVersion);
    auto const trainingVersion = store.GetString(PlayerPrefsKey::TrainingVersion);
    if (_playerPrefs)
        _playerPrefs->DeleteAll();
    store.DeleteAll();
    if (hadTrainingVersion)
        store.SetString(PlayerPrefsKey::TrainingVersion, trainingVersion);
    // Saved at once: a client killed after logout must not bring the tokens back.
    try {
        store.Save();
    } catch (std::exception const& error) {
        CustomLogger::LogWarning(std::string("Saving the signed-out preferences failed: ") + error.what());
    }
}

} // namespace UI::City
