// GridLayoutGroup: places the active children in cells of one size, row by row from the top left.
#pragma once

#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace Platform::Ui {

class GridLayoutGroup final : public Engine::Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize { 100, 100 };
    Vector2 Spacing;
    Constraint ConstraintKind = Constraint::Flexible;
    int ConstraintCount = 2;

    // Flexible: as many columns as the width holds (at least one).
    int Columns() const;
    Vector2 PreferredSize() const override;
    void Arrange() override;
};

} // namespace Platform::Ui
