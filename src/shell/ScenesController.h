// ScenesController: the client's scene names and the switch that asks the engine for a scene.
#pragma once

#include "shell/IScenesController.h"

namespace Platform::Di {
class Container;
}
namespace Platform::Engine {
class Engine;
}

namespace Runeholm::Injections {

// The engine comes from the project scope (the composition root binds it there).
class ScenesController final : public IScenesController {
public:
    static constexpr char const* CityScene = "City";
    static constexpr char const* MainMenuScene = "MainMenu";
    static constexpr char const* BattleScene = "Battle";

    ScenesController() = default;
    explicit ScenesController(Platform::Engine::Engine& engine)
        : _engine(&engine)
    {
    }

    void Inject(Platform::Di::Container& container);

    // The scene replaces the current one at the end of the frame.
    void LoadScene(std::string key) override;

private:
    Platform::Engine::Engine* _engine = nullptr;
};

} // namespace Runeholm::Injections
