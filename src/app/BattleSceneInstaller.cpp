// BattleSceneInstaller: the battle hub, session, repositories and result presenter, in binding order.
#include "app/BattleSceneInstaller.h"

#include "api/repositories/HeroesRepository.h"
#include "app/RestRepositoryBinding.h"
#include "hubs/connection/PveHub.h"
#include "hubs/connection/PveHubConnectionFactory.h"
#include "hubs/session/PveSessionLoggerFactory.h"
#include "hubs/session/PveSessionRepository.h"
#include "platform/async/MainThreadDispatcher.h"
#include "shell/DiContainerExtensions.h"
#include "shell/GameState.h"

namespace Runeholm::Injections {

using Platform::Di::Container;

// Registers what the battle scope resolves: the hub and its connection factory, a session logger,
// the session and hero repositories, and the scene's tagged GameState. The factories chain through
// the scope they are handed: PveSessionRepository asks for IPveHub, PveHub asks for
// PveHubConnectionFactory, and that one asks for MainThreadDispatcher. No line here binds the
// dispatcher, HttpClient or IHttpResponseHandler, so the container passed in must be able to
// resolve them.
void BattleSceneInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1.
    container.Bind<::Data::SignalRHub::PveHubConnectionFactory>().ToFactory<::Data::SignalRHub::PveHubConnectionFactory>(
        [](Container& scope) {
            return std::make_unique<::Data::SignalRHub::PveHubConnectionFactory>(scope.Resolve<Platform::Async::MainThreadDispatcher>());
        });
    // Bound under the interface, so the session repository below asks for IPveHub and does not
    // depend on the concrete hub.
    container.Bind<::Data::SignalRHub::IPveHub>().ToFactory<::Data::SignalRHub::PveHub>([](Container& scope) {
        return std::make_unique<::Data::SignalRHub::PveHub>(scope.Resolve<::Data::SignalRHub::PveHubConnectionFactory>());
    });
    // 2.
    container.Bind<::UI::Battle::IPveSessionLogger>().ToFactory<::UI::Battle::IPveSessionLogger>(
        [](Container&) { return ::UI::Battle::PveSessionLoggerFactory().Create(); });
    // 3.
    container.Bind<::Data::Repositories::IPveSessionRepository>().ToFactory<::Data::Repositories::PveSessionRepository>(
        [](Container& scope) {
            // Takes the HTTP pair and the hub together, so resolving this repository also resolves
            // the hub chain.
            return std::make_unique<::Data::Repositories::PveSessionRepository>(scope.Resolve<Platform::Net::HttpClient>(),
                scope.Resolve<Runeholm::Data::IHttpResponseHandler>(), scope.Resolve<::Data::SignalRHub::IPveHub>());
        });
    // 4.
    BindRestRepository<::Data::Repositories::IHeroesRepository, ::Data::Repositories::HeroesRepository>(container);
    // 5.
    DiContainerExtensions::ToSceneInstanceByTag<::UI::GameState, ::UI::GameState>(container.Bind<::UI::GameState>(), "GameState");
    // 6. IBattleResultPresenter + IBattleResultSetter -> one BattleResultPresenter, constructed with _battleResultView
}

} // namespace Runeholm::Injections
