// Header: the bar across a screen's top edge that carries its title or the player's state.
#pragma once

#include "platform/engine/Engine.h"

#include <string>

namespace Runeholm::UiKit {

// The window's width less the side margins, `height` tall, `offset` below the top edge, framed.
// Its parts anchor to its corners, so it widens with a landscape window.
Platform::Engine::GameObject& Header(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& root, float height,
    float offset = 24, float sideMargin = 20);

} // namespace Runeholm::UiKit
