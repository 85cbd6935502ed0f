// Grid: cells of one size, row by row, as many columns as the width holds (or a fixed count).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Runeholm::UiKit {

// Makes the object a grid of its children; with `fitHeight` its height follows its rows (a grid
// that is a scroll list's content).
Platform::Ui::GridLayoutGroup& Grid(Platform::Engine::GameObject& object, Platform::Ui::Vector2 cellSize, Platform::Ui::Vector2 spacing,
    int columns = 0, bool fitHeight = false);

} // namespace Runeholm::UiKit
