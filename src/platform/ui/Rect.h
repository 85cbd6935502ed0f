// Rect: an axis-aligned rectangle (position of its lower-left corner and size, y pointing up).
#pragma once

#include "platform/ui/Vector2.h"

#include <algorithm>

namespace Platform::Ui {

// Rectangle arithmetic in plain values, where the right and upper edges are derived from the
// corner and size.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    friend constexpr bool operator==(Rect, Rect) = default;

    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Min() const { return { X, Y }; }
    constexpr Vector2 Max() const { return { X + Width, Y + Height }; }
    constexpr Vector2 Center() const { return { X + Width / 2, Y + Height / 2 }; }
    constexpr Vector2 Size() const { return { Width, Height }; }
    // The left and lower edges count as inside, the right and upper ones do not, so a point on the
    // border of two adjoining rectangles hits just one.
    constexpr bool Contains(Vector2 p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }

    static Rect Intersect(Rect a, Rect b)
    {
        float const x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
        float const x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        // Disjoint inputs give zero size, not a negative one: X ranges 0..10 and 20..30 give x0 =
        // 20, x1 = 10 and width 0.
        return { x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0) };
    }
};

} // namespace Platform::Ui
