// GallerySceneBuilder: a scene showing every sprite and every widget, for looking and screenshots.
#pragma once

#include "platform/engine/Engine.h"

namespace Runeholm::App {

class GallerySceneBuilder {
public:
    static constexpr char const* SceneName = "Gallery";
    static void Build(Platform::Engine::Engine& engine);
};

} // namespace Runeholm::App
