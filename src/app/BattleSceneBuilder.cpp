// BattleSceneBuilder: the "Battle" scene's layout.
#include "app/BattleSceneBuilder.h"

namespace Runeholm::App {

void BattleSceneBuilder::Build(Platform::Engine::Engine& engine)
{
    engine.CreateObject("Battle");
}

} // namespace Runeholm::App
