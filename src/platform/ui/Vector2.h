// Vector2: a point or size in the UI's units.
#pragma once

#include <cmath>

namespace Platform::Ui {

// Holds two floats with component-wise arithmetic, starting at zero. Equality is exact, with no
// tolerance for rounding. The distance helpers build on the operators and Length.
struct Vector2 {
    float X = 0;
    float Y = 0;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return { a.X + b.X, a.Y + b.Y }; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return { a.X - b.X, a.Y - b.Y }; }
    friend constexpr Vector2 operator*(Vector2 a, float k) { return { a.X * k, a.Y * k }; }
    friend constexpr Vector2 operator/(Vector2 a, float k) { return { a.X / k, a.Y / k }; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    constexpr Vector2& operator+=(Vector2 b)
    {
        X += b.X;
        Y += b.Y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 b)
    {
        X -= b.X;
        Y -= b.Y;
        return *this;
    }

    float Length() const { return std::hypot(X, Y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // Moves from `from` toward `to` by at most `step`, never overshooting.
    static Vector2 MoveTowards(Vector2 from, Vector2 to, float step)
    {
        Vector2 const d = to - from;
        float const len = d.Length();
        // The zero test matters for a negative step, where the first test fails and the division
        // below would be by zero.
        if (len <= step || len == 0)
            return to;
        // Scales the offset to length step: from (0, 0) to (3, 4) with step 1, len is 5 and the
        // result is (0.6, 0.8).
        return from + d * (step / len);
    }
};

} // namespace Platform::Ui
