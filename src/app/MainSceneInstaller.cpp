// MainSceneInstaller: the main menu's repositories, sign-in services and presenter, in binding order.
#include "app/MainSceneInstaller.h"

#include "api/OAuthTokenRepository.h"
#include "main_menu/AppleSignInService.h"
#include "main_menu/FirebaseMessagesService.h"
#include "main_menu/GoogleSignInService.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/services/IAppleAuthManager.h"

namespace Runeholm::Injections {

using namespace Runeholm::UI::MainMenu;
using Platform::Di::Container;

void MainSceneInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1. IAssetsRepository -> AssetsRepository; IHeroesRepository -> HeroesRepository; ITeamsRepository -> TeamsRepository
    // 2. IServerTimeRepository -> ServerTimeRepository
    // 3. IExpeditionsRepository -> ExpeditionsRepository
    // 4. IUserRepository -> UserRepository
    // 5. IPveRepository -> PveRepository
    // 6. IImagesRepository -> ImagesRepository
    // 7.
    container.Bind<::Data::Repositories::IOAuthTokenRepository>().ToFactory<::Data::Repositories::OAuthTokenRepository>([](Container& scope) {
        return std::make_unique<::Data::Repositories::OAuthTokenRepository>(
            scope.Resolve<Platform::Net::HttpClient>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
    });
    // 8. Only where the platform has Sign in with Apple (its manager is then bound in the project).
    if (Platform::Services::IsSignInWithAppleSupported() && container.HasBinding<Platform::Services::IAppleAuthManager>()) {
        container.Bind<IAppleSignInService>().ToFactory<AppleSignInService>([](Container& scope) {
            return std::make_unique<AppleSignInService>(scope.Resolve<Platform::Services::IAppleAuthManager>());
        });
    }
    // 9.
    container.Bind<IGoogleSignInService>().ToFactory<GoogleSignInService>([](Container& scope) {
        return std::make_unique<GoogleSignInService>(scope.Resolve<Platform::Services::IGoogleSignIn>(),
                                                     scope.Resolve<Platform::Services::IFirebase>());
    });
    container.Bind<IVelmiraSignInService>().ToFactory<VelmiraSignInService>([](Container& scope) {
        return std::make_unique<VelmiraSignInService>(scope.Resolve<::Data::Repositories::IOAuthTokenRepository>());
    });
    // 10.
    container.Bind<IFirebaseMessagesService, IConfiguratorService>().ToFactory<FirebaseMessagesService>([](Container& scope) {
        return std::make_unique<FirebaseMessagesService>(scope.Resolve<Platform::Services::IFirebase>());
    });
    // 11. ISettingsRepository -> SettingsRepository
    // 12. GameState -> the object in _gameState, as it is
    // 13. IMainMenuPresenter -> MainMenuPresenter, constructed with _mainMenuView
}

} // namespace Runeholm::Injections
