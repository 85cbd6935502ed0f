// CitySceneInstaller: the city's repositories, carried-over objects and presenters, in binding order.
#include "app/CitySceneInstaller.h"

namespace Runeholm::Injections {

void CitySceneInstaller::InstallBindings(Platform::Di::Container& /*container*/)
{
    // 1. IAssetsRepository, ITeamsRepository, IExpeditionsRepository, IHeroesRepository,
    //    IPveRepository, IPackagesRepository, IUserRepository -> their repositories
    // 2. GameState -> the scene object tagged "GameState"
    // 3. Settings -> the scene object tagged "Settings"
    // 4. IProfilePresenter -> ProfilePresenter, constructed with _profileView
    // 5. IToBattlePresenter + IEventsRepositoryConnectionDelegate -> one ToBattlePresenter, constructed with _toBattleView
    // 6. IBuyEnergyPresenter -> BuyEnergyPresenter, constructed with _buyEnergyView
    // 7. IAltarCreationPresenter -> AltarCreationPresenter, constructed with _altarCreationView
    // 8. IAltarSacrificePresenter + IEventsRepositoryConnectionDelegate + IInventoryUpdatesDelegate
    //    -> one AltarSacrificePresenter, constructed with _altarSacrificeView
}

} // namespace Runeholm::Injections
