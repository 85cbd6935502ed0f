// BattleSceneInstaller: the battle hub, session, repositories and result presenter, in binding order.
#include "app/BattleSceneInstaller.h"

namespace Runeholm::Injections {

void BattleSceneInstaller::InstallBindings(Platform::Di::Container& /*container*/)
{
    // 1. PveHubConnectionFactory -> itself; IPveHub -> PveHub
    // 2. IPveSessionLogger -> made by PveSessionLoggerFactory
    // 3. IPveSessionRepository -> PveSessionRepository
    // 4. IHeroesRepository -> HeroesRepository
    // 5. GameState -> the scene object tagged "GameState"
    // 6. IBattleResultPresenter + IBattleResultSetter -> one BattleResultPresenter, constructed with _battleResultView
}

} // namespace Runeholm::Injections
