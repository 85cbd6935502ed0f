// MainMenuPresenter: maintenance check, stored or new sign-in, update gate, the start-up load.
#pragma once

#include "api/repositories/IAssetsRepository.h"
#include "api/repositories/IExpeditionsRepository.h"
#include "api/repositories/IHeroesRepository.h"
#include "api/repositories/IMaintenanceRepository.h"
#include "api/repositories/IPveRepository.h"
#include "api/repositories/IServerTimeRepository.h"
#include "api/repositories/ISettingsRepository.h"
#include "api/repositories/ITeamsRepository.h"
#include "api/repositories/IUserRepository.h"
#include "core/IPlayerPrefs.h"
#include "main_menu/AutoSignIn.h"
#include "main_menu/IAppleSignInService.h"
#include "main_menu/IConfiguratorService.h"
#include "main_menu/IGoogleSignInService.h"
#include "main_menu/IMainMenuPresenter.h"
#include "main_menu/IMainMenuView.h"
#include "main_menu/ISignInServiceDelegate.h"
#include "main_menu/IVelmiraSignInService.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"
#include "shell/GameState.h"
#include "shell/IViewManager.h"

namespace Runeholm::UI::MainMenu {

// Collaborators come from the scene scope (Inject, which fails naming a missing binding; only the
// Apple service and a windowless run's AutoSignIn are optional); the view is the constructor's argument. Every step runs on the main
// thread; the loading state keeps a second request from starting.
class MainMenuPresenter final : public IMainMenuPresenter, public ISignInServiceDelegate {
public:
    static constexpr char const* BuildNumber = "1007705";
    static constexpr char const* LowestVersion = "0.0.1";

    explicit MainMenuPresenter(IMainMenuView& view)
        : _view(view)
    {
    }
    void Inject(Platform::Di::Container& container);

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void SingInWithGoogle() override;
    void SingInWithApple() override;
    void VelmiraWebViewPresented() override;
    void VelmiraWebViewRedirect(std::string url) override;

    void SignInSuccess(SignInResult result) override;
    void SignInFailure(std::exception_ptr ex) override;

    // The awaitable forms of the start step and the data load.
    Platform::Async::Task<void> StartAsync();
    Platform::Async::Task<void> GetUserData();
    // True when the build is older than the server's minimum (the update panel is then shown).
    Platform::Async::Task<bool> CheckIsAppUpdateRequired();

private:
    bool IsSignedIn();

    IMainMenuView& _view;
    ::UI::GameState* _gameState = nullptr;
    IGoogleSignInService* _googleSignIn = nullptr;
    IAppleSignInService* _appleSignIn = nullptr;
    AutoSignIn* _autoSignIn = nullptr;
    IVelmiraSignInService* _velmiraSignIn = nullptr;
    IConfiguratorService* _firebaseMessagesService = nullptr;
    ::Data::Repositories::ISettingsRepository* _settingsRepository = nullptr;
    ::Data::Repositories::IAssetsRepository* _assetsRepository = nullptr;
    ::Data::Repositories::IHeroesRepository* _heroesRepository = nullptr;
    ::Data::Repositories::ITeamsRepository* _teamsRepository = nullptr;
    ::Data::Repositories::IServerTimeRepository* _serverTimeRepository = nullptr;
    ::Data::Repositories::IExpeditionsRepository* _expeditionsRepository = nullptr;
    ::Data::Repositories::IUserRepository* _userRepository = nullptr;
    ::Data::Repositories::IPveRepository* _pveRepository = nullptr;
    ::Runeholm::Data::Repositories::IMaintenanceRepository* _maintenanceRepository = nullptr;
    ::Data::IPlayerPrefs* _playerPrefs = nullptr;
    ::UI::IViewManager* _viewManager = nullptr;
    // Last: the work started here ends (unresumed) before the rest of the presenter goes.
    Platform::Async::TaskScope _tasks;
};

} // namespace Runeholm::UI::MainMenu
