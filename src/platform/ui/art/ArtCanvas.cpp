// ArtCanvas: conversion to a bitmap and the polygon and heart distances.
#include "platform/ui/art/ArtCanvas.h"

#include <numbers>

namespace Platform::Ui {

// Packs the canvas's colours into four bytes per pixel in R, G, B, A order, and supplies shape
// functions. Polygon and Heart return signed distances, negative inside the shape, while
// StarPoints makes vertices that Polygon can take.
Bitmap ArtCanvas::Take(SliceBorder border) const
{
    Bitmap bitmap;
    bitmap.Width = _width;
    bitmap.Height = _height;
    bitmap.Border = border;
    bitmap.Pixels.resize(_pixels.size() * 4);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        Color const& c = _pixels[i];
        bitmap.Pixels[i * 4 + 0] = c.R8();
        bitmap.Pixels[i * 4 + 1] = c.G8();
        bitmap.Pixels[i * 4 + 2] = c.B8();
        bitmap.Pixels[i * 4 + 3] = c.A8();
    }
    return bitmap;
}

namespace Shapes {

// Takes the distance to the nearest edge and flips the sign at each edge crossing, so either
// winding works. Needs at least one vertex, and neighbouring vertices must differ or an edge has
// zero length.
float Polygon(Vector2 p, std::vector<Vector2> const& v)
{
    float d = (p - v[0]).Length();
    d *= d;
    float sign = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 const e = v[j] - v[i];
        Vector2 const w = p - v[i];
        // Clamping keeps the nearest point on the edge itself rather than on its extended line.
        float const t = std::clamp((w.X * e.X + w.Y * e.Y) / (e.X * e.X + e.Y * e.Y), 0.f, 1.f);
        Vector2 const b = w - e * t;
        d = std::min(d, b.X * b.X + b.Y * b.Y);
        bool const c1 = p.Y >= v[i].Y, c2 = p.Y<v[j].Y, c3 = e.X * w.Y> e.Y * w.X;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Alternates outer and inner radii from the top, with y down: 5 points give 10 vertices 36 degrees
// apart. Equal radii give a plain polygon with one vertex per point.
std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float turn)
{
    std::vector<Vector2> v;
    int const n = inner == outer ? points : points * 2;
    for (int i = 0; i < n; ++i) {
        float const r = (inner == outer || i % 2 == 0) ? outer : inner;
        float const a = -std::numbers::pi_v<float> / 2 + turn + i * 2 * std::numbers::pi_v<float> / n;
        v.push_back({ c.X + r * std::cos(a), c.Y + r * std::sin(a) });
    }
    return v;
}

float Heart(Vector2 p, Vector2 c, float size)
{
    // Two circles over a turned square: the classic heart.
    float const r = size * 0.3f;
    // The centres sit 0.285 of size from the middle, less than the radius of 0.3, so the two
    // circles overlap and leave no gap.
    float const left = Circle(p, { c.X - r * 0.95f, c.Y - size * 0.12f }, r);
    float const right = Circle(p, { c.X + r * 0.95f, c.Y - size * 0.12f }, r);
    std::vector<Vector2> const tip { { c.X - size * 0.52f, c.Y - size * 0.02f }, { c.X + size * 0.52f, c.Y - size * 0.02f },
        { c.X, c.Y + size * 0.5f } };
    return Union(Union(left, right), Polygon(p, tip));
}

} // namespace Shapes

} // namespace Platform::Ui
