// ArtCanvas: paints anti-aliased shapes, given as signed distance functions, into a bitmap.
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::Ui {

// Distances are in pixels, negative inside. Coverage comes from the distance at each pixel centre,
// which gives one-pixel soft edges at every size.
class ArtCanvas {
public:
    ArtCanvas(int width, int height)
        : _width(width)
        , _height(height)
        , _pixels(static_cast<std::size_t>(width) * height, Color::Clear())
    {
    }

    int Width() const { return _width; }
    int Height() const { return _height; }

    // shade(point, distance) gives the colour at a pixel inside the shape.
    template<typename Sdf, typename Shade> void Fill(Sdf const& sdf, Shade const& shade)
    {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                Vector2 const p { x + 0.5f, y + 0.5f };
                float const d = sdf(p);
                float const coverage = std::clamp(0.5f - d, 0.f, 1.f);
                if (coverage <= 0)
                    continue;
                Blend(x, y, shade(p, d), coverage);
            }
    }
    template<typename Sdf> void Fill(Sdf const& sdf, Color color)
    {
        Fill(sdf, [color](Vector2, float) { return color; });
    }
    // A band of the given width along the shape's edge.
    template<typename Sdf> void Stroke(Sdf const& sdf, float width, Color color)
    {
        Fill([&](Vector2 p) { return std::abs(sdf(p) + width / 2) - width / 2; }, color);
    }

    Bitmap Take(SliceBorder border = {}) const;

private:
    void Blend(int x, int y, Color c, float coverage)
    {
        Color& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
        float const a = c.A * coverage;
        float const out = a + dst.A * (1 - a);
        if (out <= 0)
            return;
        dst.R = (c.R * a + dst.R * dst.A * (1 - a)) / out;
        dst.G = (c.G * a + dst.G * dst.A * (1 - a)) / out;
        dst.B = (c.B * a + dst.B * dst.A * (1 - a)) / out;
        dst.A = out;
    }

    int _width;
    int _height;
    std::vector<Color> _pixels {};
};

// Shape helpers: signed distances to simple figures.
namespace Shapes {

inline float Circle(Vector2 p, Vector2 c, float r)
{
    return (p - c).Length() - r;
}

inline float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r)
{
    float const qx = std::abs(p.X - c.X) - half.X + r;
    float const qy = std::abs(p.Y - c.Y) - half.Y + r;
    float const outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

inline float Ellipse(Vector2 p, Vector2 c, Vector2 radii)
{
    // A close approximation, good enough for soft edges.
    float const nx = (p.X - c.X) / radii.X, ny = (p.Y - c.Y) / radii.Y;
    float const k = std::hypot(nx, ny);
    return (k - 1) * std::min(radii.X, radii.Y);
}

float Polygon(Vector2 p, std::vector<Vector2> const& points);
// A regular star (or polygon when inner == outer) with its first point straight up.
std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float turn = 0);
float Heart(Vector2 p, Vector2 c, float size);

inline float Union(float a, float b)
{
    return std::min(a, b);
}
inline float Subtract(float a, float b)
{
    return std::max(a, -b);
}
inline float Intersect(float a, float b)
{
    return std::max(a, b);
}

inline Color Mix(Color a, Color b, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    return { a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t };
}

} // namespace Shapes

} // namespace Platform::Ui
