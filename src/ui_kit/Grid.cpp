// Grid: a grid layout group with the kit's defaults.
#include "ui_kit/Grid.h"

#include "platform/ui/ContentSizeFitter.h"

namespace Runeholm::UiKit {

using namespace Platform::Ui;

// Adds a grid layout component to the object and returns it, so the caller can adjust it further.
// A positive column count fixes the columns; zero or less leaves the component's own constraint as
// it was.
GridLayoutGroup& Grid(Platform::Engine::GameObject& object, Vector2 cellSize, Vector2 spacing, int columns, bool fitHeight)
{
    auto& grid = object.AddComponent<GridLayoutGroup>();
    grid.CellSize = cellSize;
    grid.Spacing = spacing;
    grid.ChildAlignment = TextAnchor::UpperCenter;
    if (columns > 0) {
        grid.ConstraintKind = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.ConstraintCount = columns;
    }
    if (fitHeight)
        object.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return grid;
}

} // namespace Runeholm::UiKit
