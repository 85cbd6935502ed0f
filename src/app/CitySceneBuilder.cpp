// CitySceneBuilder: the "City" scene's layout.
#include "app/CitySceneBuilder.h"

namespace Runeholm::App {

void CitySceneBuilder::Build(Platform::Engine::Engine& engine)
{
    engine.CreateObject("City");
}

} // namespace Runeholm::App
