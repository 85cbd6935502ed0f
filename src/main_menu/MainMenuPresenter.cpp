// MainMenuPresenter: the start-up sequence, the sign-in outcomes and the data load.
#include "main_menu/MainMenuPresenter.h"

#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "core/PlayerPrefsKey.h"
#include "core/SignInProvider.h"
#include "main_menu/MaintenanceModelWrapper.h"
#include "main_menu/Pkce.h"
#include "main_menu/PlayerDataLoad.h"
#include "main_menu/VersionNumber.h"
#include "platform/engine/Application.h"
#include "platform/services/IAppleAuthManager.h"
#include "shell/InfoManager.h"
#include "shell/ScenesController.h"

namespace Runeholm::UI::MainMenu {

using LoggerUtils::CustomLogger;
using ::Data::PlayerPrefsKey;

namespace {

// Takes the player from the main menu's first checks to the city scene. OnStart spawns StartAsync,
// which asks about maintenance and then loads the data of a stored login, presses the button in an
// automatic run, or leaves the choice to the player. The sign-in services report back to this
// object as their delegate; SignInSuccess stores the tokens and spawns GetUserData, which checks
// the app version, requests the player's data and changes the scene. Inject has to run first,
// because it fills the pointers the later steps use.
std::string MessageOf(std::exception_ptr const& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (std::exception const& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace

// What Resolve returns is required; the two TryResolve results may be null and are tested before
// use. Only pointers are kept, so the resolved objects must outlive the presenter's use of them.
void MainMenuPresenter::Inject(Platform::Di::Container& container)
{
    namespace Repositories = ::Data::Repositories;
    _gameState = &container.Resolve<::UI::GameState>();
    _googleSignIn = &container.Resolve<IGoogleSignInService>();
    // Only where the platform has Sign in with Apple.
    _appleSignIn = container.TryResolve<IAppleSignInService>();
    // Only in a windowless run given credentials for its sign-in page.
    _autoSignIn = container.TryResolve<AutoSignIn>();
    _velmiraSignIn = &container.Resolve<IVelmiraSignInService>();
    _firebaseMessagesService = &container.Resolve<IConfiguratorService>();
    _settingsRepository = &container.Resolve<Repositories::ISettingsRepository>();
    _assetsRepository = &container.Resolve<Repositories::IAssetsRepository>();
    _heroesRepository = &container.Resolve<Repositories::IHeroesRepository>();
    _teamsRepository = &container.Resolve<Repositories::ITeamsRepository>();
    _serverTimeRepository = &container.Resolve<Repositories::IServerTimeRepository>();
    _expeditionsRepository = &container.Resolve<Repositories::IExpeditionsRepository>();
    _userRepository = &container.Resolve<Repositories::IUserRepository>();
    _pveRepository = &container.Resolve<Repositories::IPveRepository>();
    _maintenanceRepository = &container.Resolve<::Runeholm::Data::Repositories::IMaintenanceRepository>();
    _playerPrefs = &container.Resolve<::Data::IPlayerPrefs>();
    _viewManager = &container.Resolve<::UI::IViewManager>();
}

void MainMenuPresenter::OnAwake()
{
    Platform::Engine::Application::SetTargetFrameRate(60);
    // Its failure is not the main menu's to handle; it reaches the log.
    if (_firebaseMessagesService)
        _tasks.Spawn(_firebaseMessagesService->Configure());
}

void MainMenuPresenter::OnStart()
{
    _tasks.Spawn(StartAsync());
}

void MainMenuPresenter::OnUpdate()
{
    if (_appleSignIn && Platform::Services::IsSignInWithAppleSupported())
        _appleSignIn->Update();
}

// Looks only at whether both keys exist; the stored values are not examined.
bool MainMenuPresenter::IsSignedIn()
{
    return _playerPrefs->HasKey(PlayerPrefsKey::AccessToken) && _playerPrefs->HasKey(PlayerPrefsKey::TokenProvider);
}

Platform::Async::Task<void> MainMenuPresenter::StartAsync()
{
    _view.SetAppVersion(Platform::Engine::Application::Version() + " (" + BuildNumber + ")");

    // One value guards both the start and the stop of the animation, so they stay paired even if a
    // sign-in stores its keys while the request is running.
    bool const signedIn = IsSignedIn();
    if (signedIn)
        _view.StartLoadingAnimation();
    std::optional<::Data::Models::EventsHub::MaintenanceModel> model;
    std::exception_ptr failure;
    try {
        model = co_await _maintenanceRepository->GetMaintenanceInfo();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        _view.ShowError(MessageOf(failure), "");
    if (signedIn)
        _view.StopLoadingAnimation();
    if (failure)
        co_return; // the player sees the error and the sign-in buttons

    MaintenanceModelWrapper const maintenance(model);
    // Maintenance under way ends the start-up here: no player data is requested, and the automatic
    // press is not used up.
    if (maintenance.IsStarted()) {
        _viewManager->ShowView(::UI::ViewKey::MaintenanceScreen);
        co_return;
    }
    // Planned maintenance only holds the start-up until the notice has been confirmed. Without an
    // InfoManager the notice is skipped.
    if (maintenance.IsPlanned()) {
        if (auto* info = ::UI::InfoManager::Instance())
            co_await info->ConfirmInfoAsync(maintenance.PopupMessage());
    }
    if (IsSignedIn())
        co_await GetUserData();
    else if (_autoSignIn && _autoSignIn->TakePress()) {
        // The checks are done: the buttons are the player's now.
        CustomLogger::Log("Pressing the sign-in button by itself");
        _view.PressVelmiraSignIn();
    }
}

void MainMenuPresenter::SingInWithGoogle()
{
    _googleSignIn->SetDelegate(this);
    _googleSignIn->SignIn();
}

void MainMenuPresenter::SingInWithApple()
{
    if (!_appleSignIn)
        return;
    _appleSignIn->SetDelegate(this);
    _appleSignIn->SignIn();
}

void MainMenuPresenter::VelmiraWebViewPresented()
{
    // The page's address is built from this verifier, and under PKCE the code that comes back can
    // be exchanged only together with the same one.
    std::string const verifier = _velmiraSignIn->GenerateCodeVerifier();
    _view.WebViewLoadUrl(_velmiraSignIn->GenerateSignInUrl(verifier));
}

void MainMenuPresenter::VelmiraWebViewRedirect(std::string url)
{
    // Only the configured redirect at the start of the address, followed by "?code=".
    if (!Pkce::CodeFromRedirect(url, ::Data::EnvironmentConst::OAuthRedirectUrl()))
        return;
    // The address is handed over before SignIn, in the order IVelmiraSignInService asks for. The
    // page closes without waiting for the outcome, and the animation covers the time until
    // SignInFailure or the data load takes over.
    _velmiraSignIn->SetRedirectUrl(url);
    _velmiraSignIn->SetDelegate(this);
    _velmiraSignIn->SignIn();
    _view.CloseVelmiraWebView();
    _view.StartLoadingAnimation();
}

void MainMenuPresenter::SignInSuccess(SignInResult result)
{
    // Both keys are written before the load is spawned. They are the pair IsSignedIn looks for, so
    // the next start can load the data without a new sign-in.
    _playerPrefs->SetString(PlayerPrefsKey::AccessToken, result.AccessToken);
    _playerPrefs->SetString(PlayerPrefsKey::TokenProvider, result.Provider);
    // An answer without a refresh token keeps what it has: storing nothing beats storing null.
    if (result.Provider == ::Data::SignInProvider::Velmira && !result.RefreshToken.empty())
        _playerPrefs->SetString(PlayerPrefsKey::RefreshToken, result.RefreshToken);
    _tasks.Spawn(GetUserData());
}

void MainMenuPresenter::SignInFailure(std::exception_ptr ex)
{
    _view.StopLoadingAnimation();
    _view.ShowError(MessageOf(ex), "");
}

// Returns true only if the app's own version can be parsed and is below the minimum: 1.4.0 against
// 1.5.0 asks for an update, 1.4.0 against 1.4.0 does not. A setting that fails to load with a
// std::exception, or is empty, counts as LowestVersion, so a settings problem does not lock the
// player out.
Platform::Async::Task<bool> MainMenuPresenter::CheckIsAppUpdateRequired()
{
    std::string required = LowestVersion;
    try {
        std::string const value = co_await _settingsRepository->GetMinAppVersion();
        CustomLogger::Log("Required app version from settings: " + value);
        // Assigned only after the await has succeeded, so a failed request leaves LowestVersion in
        // place.
        required = value;
    } catch (std::exception const& error) {
        CustomLogger::Log(error.what());
    }
    if (required.empty())
        required = LowestVersion;
    // A minimum that is not a dotted version counts as the lowest one, and the load goes on.
    auto const minimum = VersionNumber::Parse(required).value_or(*VersionNumber::Parse(LowestVersion));
    auto const ours = VersionNumber::Parse(Platform::Engine::Application::Version());
    if (ours && *ours < minimum) {
        _view.ShowUpdateAppView();
        co_return true;
    }
    co_return false;
}

// Runs for a stored login and after a new one alike. Both early returns stop the animation; on
// success it is left running into the scene change.
Platform::Async::Task<void> MainMenuPresenter::GetUserData()
{
    _view.StartLoadingAnimation();
    bool const updateRequired = co_await CheckIsAppUpdateRequired();
    if (updateRequired) {
        _view.StopLoadingAnimation();
        co_return;
    }

    ::UI::PlayerAnswers answers;
    std::exception_ptr failure;
    try {
        // The answers are gathered in a local value first, so a failed request leaves the game
        // state as it was.
        answers = co_await PlayerDataLoad::Request({ *_heroesRepository, *_assetsRepository, *_teamsRepository, *_serverTimeRepository,
            *_expeditionsRepository, *_userRepository, *_pveRepository });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        CustomLogger::LogError(MessageOf(failure));
        _view.StopLoadingAnimation();
        _view.ShowError(MessageOf(failure), "");
        co_return;
    }

    // The state is filled before the scene is asked for, so the city scene finds the player's data
    // in place. The answers are moved from here and must not be read afterwards.
    _gameState->ApplyLoad(std::move(answers), PlayerDataLoad::DeviceNow());
    _view.LoadScene(::Runeholm::Injections::ScenesController::CityScene);
}

} // namespace Runeholm::UI::MainMenu
