// CitySceneBuilder: the "City" scene's layout.
#include "app/CitySceneBuilder.h"

#include "app/SharedSceneObjects.h"

namespace Runeholm::App {

void CitySceneBuilder::Build(Platform::Engine::Engine& engine)
{
    SharedSceneObjects::Ensure(engine);
    engine.CreateObject("City");
}

} // namespace Runeholm::App
