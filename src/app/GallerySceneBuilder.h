// GallerySceneBuilder: scenes for looking at the art and the layouts without a server.
#pragma once

#include "platform/engine/Engine.h"

#include <string>
#include <vector>

namespace Runeholm::App {

// Pages: "widgets" (every sprite and every widget), "city" (the City's layout with sample
// values), "maintenance" (the maintenance screen over the main menu's backdrop) and "popup" (the
// error popup with a long message) and "cards" (hero cards in their states over a race filter).
class GallerySceneBuilder {
public:
    static constexpr char const* SceneName = "Gallery";
    static std::vector<std::string> const& Pages();
    // The scene of a page ("Gallery" for "widgets", "Gallery.city" and so on).
    static std::string SceneOf(std::string const& page);
    static void Register(Platform::Engine::Engine& engine);
    static void Build(Platform::Engine::Engine& engine);
};

} // namespace Runeholm::App
