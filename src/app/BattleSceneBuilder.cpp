// BattleSceneBuilder: the "Battle" scene's layout.
#include "app/BattleSceneBuilder.h"

#include "app/SharedSceneObjects.h"

namespace Runeholm::App {

void BattleSceneBuilder::Build(Platform::Engine::Engine& engine)
{
    SharedSceneObjects::Ensure(engine);
    engine.CreateObject("Battle");
}

} // namespace Runeholm::App
