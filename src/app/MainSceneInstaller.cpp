// MainSceneInstaller: the main menu's repositories, sign-in services and presenter, in binding order.
#include "app/MainSceneInstaller.h"

#include "api/ImagesRepository.h"
#include "api/OAuthTokenRepository.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "app/RestRepositoryBinding.h"
#include "core/IFileIO.h"
#include "core/IPlayerPrefs.h"
#include "main_menu/AppleSignInService.h"
#include "main_menu/FirebaseMessagesService.h"
#include "main_menu/GoogleSignInService.h"
#include "main_menu/MainMenuPresenter.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/services/IAppleAuthManager.h"
#include "shell/GameState.h"

namespace Runeholm::Injections {

using namespace Runeholm::UI::MainMenu;
using Platform::Di::Container;
namespace Repositories = ::Data::Repositories;

// Fills the main menu's scope with what the sign-in screen needs: repositories, sign-in services,
// the game state and the presenter. The factories written out here take their dependencies from
// the scope they are handed, so a service can build on a repository bound a few steps earlier. The
// game state and the view come from the scene instead: the layout must have set _gameState and
// _mainMenuView before this runs.
void MainSceneInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1.
    BindRestRepository<Repositories::IAssetsRepository, Repositories::AssetsRepository>(container);
    BindRestRepository<Repositories::IHeroesRepository, Repositories::HeroesRepository>(container);
    BindRestRepository<Repositories::ITeamsRepository, Repositories::TeamsRepository>(container);
    // 2.
    BindRestRepository<Repositories::IServerTimeRepository, Repositories::ServerTimeRepository>(container);
    // 3.
    BindRestRepository<Repositories::IExpeditionsRepository, Repositories::ExpeditionsRepository>(container);
    // 4.
    BindRestRepository<Repositories::IUserRepository, Repositories::UserRepository>(container);
    // 5.
    BindRestRepository<Repositories::IPveRepository, Repositories::PveRepository>(container);
    // 6.
    container.Bind<Repositories::IImagesRepository>().ToFactory<Repositories::ImagesRepository>([](Container& scope) {
        // Written out because this repository takes the player preferences and file access besides
        // the HTTP client and the response handler. None of the four is bound in this method, so
        // the scope must be able to find them elsewhere.
        return std::make_unique<Repositories::ImagesRepository>(scope.Resolve<Platform::Net::HttpClient>(),
            scope.Resolve<::Data::IPlayerPrefs>(), scope.Resolve<::Data::IFileIO>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
    });
    // 7.
    container.Bind<::Data::Repositories::IOAuthTokenRepository>().ToFactory<::Data::Repositories::OAuthTokenRepository>(
        [](Container& scope) {
            return std::make_unique<::Data::Repositories::OAuthTokenRepository>(
                scope.Resolve<Platform::Net::HttpClient>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
        });
    // 8. Only where the platform has Sign in with Apple (its manager is then bound in the project).
    if (Platform::Services::IsSignInWithAppleSupported() && container.HasBinding<Platform::Services::IAppleAuthManager>()) {
        // Both conditions matter: the platform check alone would leave the factory without a
        // manager to resolve. When either fails, IAppleSignInService gets no binding here, so code
        // that uses it must allow for its absence.
        container.Bind<IAppleSignInService>().ToFactory<AppleSignInService>(
            [](Container& scope) { return std::make_unique<AppleSignInService>(scope.Resolve<Platform::Services::IAppleAuthManager>()); });
    }
    // 9.
    container.Bind<IGoogleSignInService>().ToFactory<GoogleSignInService>([](Container& scope) {
        // Neither the Google client nor Firebase is bound in this method; both must be reachable
        // from the scene's scope.
        return std::make_unique<GoogleSignInService>(
            scope.Resolve<Platform::Services::IGoogleSignIn>(), scope.Resolve<Platform::Services::IFirebase>());
    });
    container.Bind<IVelmiraSignInService>().ToFactory<VelmiraSignInService>([](Container& scope) {
        // Relies on the token repository bound in step 7, asked for by its interface.
        return std::make_unique<VelmiraSignInService>(scope.Resolve<::Data::Repositories::IOAuthTokenRepository>());
    });
    // 10.
    container.Bind<IFirebaseMessagesService, IConfiguratorService>().ToFactory<FirebaseMessagesService>(
        [](Container& scope) { return std::make_unique<FirebaseMessagesService>(scope.Resolve<Platform::Services::IFirebase>()); });
    // 11.
    BindRestRepository<Repositories::ISettingsRepository, Repositories::SettingsRepository>(container);
    // 12.
    container.Bind<::UI::GameState>().ToInstance(_gameState);
    // 13.
    container.Bind<IMainMenuPresenter>().ToFactory<MainMenuPresenter>([view = _mainMenuView](Container&) {
        // The view was captured when the bindings were installed, so setting _mainMenuView later
        // doesn't change what this factory sees. A missing view is reported when the presenter is
        // created, not during installation, and the exception names the cause before the null is
        // dereferenced.
        if (!view)
            throw Platform::Di::DiException("MainMenuPresenter: the scene has no MainMenuView");
        // The presenter is given a reference to the view and doesn't own it: the view belongs to
        // the scene's objects.
        return std::make_unique<MainMenuPresenter>(*view);
    });
}

} // namespace Runeholm::Injections
