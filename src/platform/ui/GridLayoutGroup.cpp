// GridLayoutGroup: column count, content size and cell placement.
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {

// Lays out equal cells row by row, with one column count behind both the measured size and the
// placement. PreferredSize and Arrange each ask Columns for the count and round the rows up from
// it, so they agree on the grid. Under Flexible the count depends on the group's current width, so
// that width must be settled before either is called.
int GridLayoutGroup::Columns() const
{
    auto const count = static_cast<int>(LayoutChildren().size());
    if (ConstraintKind == Constraint::FixedColumnCount)
        return std::max(1, ConstraintCount);
    // Rounds up so no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    if (ConstraintKind == Constraint::FixedRowCount)
        return std::max(1, (count + std::max(1, ConstraintCount) - 1) / std::max(1, ConstraintCount));
    auto const* rt = GetComponent<RectTransform>();
    float const width = rt ? rt->Size().X - Padding.Left - Padding.Right : CellSize.X;
    // n cells have n - 1 gaps, so one gap is added before dividing: width 320, cell 100, spacing
    // 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a column to rounding.
    return std::max(1, static_cast<int>(std::floor((width + Spacing.X + 0.001f) / (CellSize.X + Spacing.X))));
}

Vector2 GridLayoutGroup::PreferredSize() const
{
    auto const count = static_cast<int>(LayoutChildren().size());
    int const columns = std::min(Columns(), std::max(1, count));
    int const rows = count == 0 ? 0 : (count + columns - 1) / columns;
    float const width = Padding.Left + Padding.Right + columns * CellSize.X + std::max(0, columns - 1) * Spacing.X;
    float const height = Padding.Top + Padding.Bottom + rows * CellSize.Y + std::max(0, rows - 1) * Spacing.Y;
    return { width, height };
}

void GridLayoutGroup::Arrange()
{
    auto const* self = GetComponent<RectTransform>();
    if (!self)
        return;
    auto const children = LayoutChildren();
    if (children.empty())
        return;
    int const columns = Columns();
    // A grid with fewer children than columns is aligned by the cells it fills, not by its empty
    // columns.
    int const used = std::min(columns, static_cast<int>(children.size()));
    int const rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    Vector2 const box = self->Size();
    float const blockW = used * CellSize.X + (used - 1) * Spacing.X;
    float const blockH = rows * CellSize.Y + (rows - 1) * Spacing.Y;
    int const anchor = static_cast<int>(ChildAlignment);
    float const startX = Padding.Left + std::max(0.f, box.X - Padding.Left - Padding.Right - blockW) * ((anchor % 3) * 0.5f);
    float const startY = Padding.Top + std::max(0.f, box.Y - Padding.Top - Padding.Bottom - blockH) * ((anchor / 3) * 0.5f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int const column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        PlaceChild(
            *children[i], startX + column * (CellSize.X + Spacing.X), startY + row * (CellSize.Y + Spacing.Y), CellSize.X, CellSize.Y);
    }
}

} // namespace Platform::Ui
