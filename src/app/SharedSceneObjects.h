// SharedSceneObjects: the objects every scene layout shares: view manager, settings, shell overlay.
#pragma once

#include "platform/engine/Engine.h"

namespace UI {
class Dictionary;
class GameState;
class ViewManager;
} // namespace UI

namespace Runeholm::App {

// Every scene builder calls Ensure first. The shared objects survive scene loads, so each is made
// only when no object carries its tag yet; view templates belong to a scene, so the view
// manager's map is refilled with this scene's templates every time.
class SharedSceneObjects {
public:
    static constexpr char const* ViewManagerTag = "ViewManager";
    static constexpr char const* SettingsTag = "Settings";
    static constexpr char const* GameStateTag = "GameState";
    static constexpr char const* OverlayTag = "ShellOverlay";
    // Above the scene's own screens, below the shell overlay's popups.
    static constexpr int ViewLayersSortOrder = 50;

    static ::UI::ViewManager& Ensure(Platform::Engine::Engine& engine);
    // A fresh holder of the player's data, with the hero catalogue; its creation replaces the one
    // before.
    static ::UI::GameState& CreateGameState(Platform::Engine::Engine& engine);
    // The hero catalogue of the whole run (the server's rules complete it at each load).
    static ::UI::Dictionary& HeroCatalogue();
};

} // namespace Runeholm::App
