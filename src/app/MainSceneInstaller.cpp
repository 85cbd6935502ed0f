// MainSceneInstaller: the main menu's repositories, sign-in services and presenter, in binding order.
#include "app/MainSceneInstaller.h"

namespace Runeholm::Injections {

void MainSceneInstaller::InstallBindings(Platform::Di::Container& /*container*/)
{
    // 1. IAssetsRepository -> AssetsRepository; IHeroesRepository -> HeroesRepository; ITeamsRepository -> TeamsRepository
    // 2. IServerTimeRepository -> ServerTimeRepository
    // 3. IExpeditionsRepository -> ExpeditionsRepository
    // 4. IUserRepository -> UserRepository
    // 5. IPveRepository -> PveRepository
    // 6. IImagesRepository -> ImagesRepository
    // 7. IOAuthTokenRepository -> OAuthTokenRepository
    // 8. IAppleSignInService -> AppleSignInService (only where Sign in with Apple is supported)
    // 9. IGoogleSignInService -> GoogleSignInService; IVelmiraSignInService -> VelmiraSignInService
    // 10. IFirebaseMessagesService -> FirebaseMessagesService
    // 11. ISettingsRepository -> SettingsRepository
    // 12. GameState -> the object in _gameState, as it is
    // 13. IMainMenuPresenter -> MainMenuPresenter, constructed with _mainMenuView
}

} // namespace Runeholm::Injections
