// CitySceneInstaller: the city's repositories, carried-over objects and presenters, in binding order.
#include "app/CitySceneInstaller.h"

#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/PackagesRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "app/RestRepositoryBinding.h"
#include "city/ProfilePresenter.h"
#include "city/ProfileView.h"
#include "shell/DiContainerExtensions.h"
#include "shell/GameState.h"
#include "shell/HeroPortraitLoader.h"
#include "shell/Settings.h"

namespace Runeholm::Injections {

namespace Repositories = ::Data::Repositories;

void CitySceneInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1.
    BindRestRepository<Repositories::IAssetsRepository, Repositories::AssetsRepository>(container);
    BindRestRepository<Repositories::ITeamsRepository, Repositories::TeamsRepository>(container);
    BindRestRepository<Repositories::IExpeditionsRepository, Repositories::ExpeditionsRepository>(container);
    BindRestRepository<Repositories::IHeroesRepository, Repositories::HeroesRepository>(container);
    BindRestRepository<Repositories::IPveRepository, Repositories::PveRepository>(container);
    BindRestRepository<Repositories::IPackagesRepository, Repositories::PackagesRepository>(container);
    BindRestRepository<Repositories::IUserRepository, Repositories::UserRepository>(container);
    // 2.
    DiContainerExtensions::ToSceneInstanceByTag<::UI::GameState, ::UI::GameState>(container.Bind<::UI::GameState>(), "GameState");
    // The first City of a signed-in player starts the hero portraits in the background; later
    // visits find them started. A composition without the loader keeps the template pictures.
    if (auto* portraits = container.TryResolve<::UI::HeroPortraitLoader>())
        portraits->LoadOnce(container.Resolve<::UI::GameState>());
    // 3.
    DiContainerExtensions::ToSceneInstanceByTag<::UI::Settings, ::UI::Settings>(container.Bind<::UI::Settings>(), "Settings");
    // 4. Only a layout with a profile panel has a profile.
    if (auto* profileView = _profileView) {
        // The profile screen lends the view its card while it is shown.
        container.Bind<::UI::City::ProfileView>().ToInstance(*profileView);
        container.Bind<::UI::City::IProfilePresenter>().ToFactory<::UI::City::ProfilePresenter>(
            [profileView](Platform::Di::Container&) { return std::make_unique<::UI::City::ProfilePresenter>(*profileView); });
    }
    // 5. IToBattlePresenter + IEventsRepositoryConnectionDelegate -> one ToBattlePresenter, constructed with _toBattleView
    // 6. IBuyEnergyPresenter -> BuyEnergyPresenter, constructed with _buyEnergyView
    // 7. IAltarCreationPresenter -> AltarCreationPresenter, constructed with _altarCreationView
    // 8. IAltarSacrificePresenter + IEventsRepositoryConnectionDelegate + IInventoryUpdatesDelegate
    //    -> one AltarSacrificePresenter, constructed with _altarSacrificeView
}

} // namespace Runeholm::Injections
