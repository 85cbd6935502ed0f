// ProceduralArt: the painters behind each sprite name.
#include "platform/ui/art/ProceduralArt.h"

#include "platform/ui/art/ArtCanvas.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace Platform::Ui {

namespace {

using namespace Shapes;
using Painter = std::function<Bitmap()>;

// Paints named sprites in code, with a table that pairs a name with a function returning a
// finished bitmap. A lookup runs the matching painter, which makes its own ArtCanvas, fills shapes
// from back to front and takes the result with its slice borders. Order matters within a painter
// because a later fill blends over the earlier ones. Sizes are in pixels with y growing downward;
// subtracting from a distance grows a shape and adding shrinks it. The table and the list of names
// are built on first use and then kept, while pictures are painted anew on each request.
constexpr Color Gold = Color::Bytes(242, 196, 92);
constexpr Color GoldDark = Color::Bytes(150, 104, 38);
constexpr Color Ink = Color::Bytes(18, 20, 36);
constexpr Color IndigoTop = Color::Bytes(58, 64, 104);
constexpr Color IndigoBottom = Color::Bytes(30, 34, 62);

// The white target takes the alpha of c, so the mix changes brightness and leaves transparency
// alone. Mix clamps t, so values past 0 or 1 stop at c or at white.
Color Lighter(Color c, float t)
{
    return Mix(c, Color::White().WithAlpha(c.A), t);
}
// Black with the alpha of c as target, for the same reason: a translucent colour stays just as
// translucent.
Color Darker(Color c, float t)
{
    return Mix(c, Color { 0, 0, 0, c.A }, t);
}

// A vertical gradient shade over the height of the bitmap.
auto Vertical(Color top, Color bottom, float height)
{
    // Captures by value because the returned shade outlives this call's parameters. The gradient
    // is tied to bitmap rows, not to the shape: a shape covering rows 24 to 72 of 96 shows only
    // the part from 0.25 to 0.75.
    return [=](Vector2 p, float) { return Mix(top, bottom, p.Y / height); };
}

// The rounded panel every window is made of: dark outline, gold rim, gradient body, top sheen.
Bitmap Panel(Color top, Color bottom, Color rim, float alpha)
{
    int const s = 96;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    // The three boxes are inset by 1, 3 and 6 pixels with radii 26, 24 and 21. Inset plus radius
    // is 27 each time, so the corners share one centre and the outline and rim keep an even width
    // around the curve. Change an inset and its radius together.
    auto outer = [&](Vector2 p) { return RoundBox(p, c, { s / 2.f - 1, s / 2.f - 1 }, 26); };
    auto body = [&](Vector2 p) { return RoundBox(p, c, { s / 2.f - 6, s / 2.f - 6 }, 21); };
    canvas.Fill(outer, Ink.WithAlpha(alpha));
    canvas.Fill(
        [&](Vector2 p) {
            return RoundBox(p, c, { s / 2.f - 3, s / 2.f - 3 }, 24);
        },
        Vertical(Lighter(rim, 0.25f), Darker(rim, 0.3f), s));
    canvas.Fill(body, Vertical(top.WithAlpha(alpha), bottom.WithAlpha(alpha), s));
    // The intersection keeps only the part of the body above y = 30. The white fades from 0.08 at
    // the body's top edge (y = 6) to nothing at y = 30, so the cut leaves no visible line.
    canvas.Fill([&](Vector2 p) { return Intersect(body(p), p.Y - 30); },
        [&](Vector2 p, float) { return Color::White().WithAlpha(0.10f * (1 - p.Y / 30)); });
    // The corner curves end 27 pixels in, so a 32-pixel border holds them whole and the parts
    // between the corners have straight edges.
    return canvas.Take({ 32, 32, 32, 32 });
}

// Stacks a soft shadow, a dark edge, the gradient face and a gloss strip, in that order. The
// shadow sits 3 pixels lower and ends at y = 95, just inside the 96-pixel bitmap; a larger offset
// would clip it.
Bitmap Button(Color base)
{
    int const w = 128, h = 96;
    ArtCanvas canvas(w, h);
    Vector2 const c { w / 2.f, h / 2.f };
    canvas.Fill([&](Vector2 p) { return RoundBox(p, { c.X, c.Y + 3 }, { w / 2.f - 2, h / 2.f - 4 }, 30); }, Ink.WithAlpha(0.6f));
    canvas.Fill([&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 3, h / 2.f - 5 }, 30); }, Darker(base, 0.55f));
    canvas.Fill(
        [&](Vector2 p) {
            return RoundBox(p, c, { w / 2.f - 6, h / 2.f - 8 }, 27);
        },
        Vertical(Lighter(base, 0.35f), Darker(base, 0.25f), h));
    // The gloss covers y = 20 to 44, and its radius equals its half height, so its ends are half
    // circles. Alpha runs from 0.35 * 24 / 28 = 0.3 at the top to 0 at y = 44, exactly the strip's
    // lower edge; moving the strip means changing the 16 and 28 as well.
    canvas.Fill(
        [&](Vector2 p) {
            return RoundBox(p, { c.X, c.Y - 16 }, { w / 2.f - 14, 12 }, 12);
        },
        [&](Vector2 p, float) { return Color::White().WithAlpha(0.35f * (1 - (p.Y - 16) / 28)); });
    return canvas.Take({ 36, 36, 36, 36 });
}

// The gradient runs from dark at the top to lighter at the bottom, the reverse of the buttons,
// which makes the field look sunken. The larger box behind it shows as a 3-pixel border.
Bitmap InputField()
{
    int const w = 96, h = 72;
    ArtCanvas canvas(w, h);
    Vector2 const c { w / 2.f, h / 2.f };
    canvas.Fill([&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 1, h / 2.f - 1 }, 18); }, Color::Bytes(120, 126, 170));
    canvas.Fill(
        [&](Vector2 p) {
            return RoundBox(p, c, { w / 2.f - 4, h / 2.f - 4 }, 15);
        },
        Vertical(Color::Bytes(12, 14, 26), Color::Bytes(28, 32, 54), h));
    return canvas.Take({ 24, 24, 24, 24 });
}

// Expects w to be at least h, since the corner radius equals the half height and turns both ends
// into half circles. The inner box loses 2 pixels in half height and in radius alike, so the edge
// stays 2 pixels wide around the ends.
Bitmap Pill(int w, int h, Color top, Color bottom, Color edge)
{
    ArtCanvas canvas(w, h);
    Vector2 const c { w / 2.f, h / 2.f };
    float const r = h / 2.f - 1;
    canvas.Fill([&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 1, h / 2.f - 1 }, r); }, edge);
    canvas.Fill([&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 3, h / 2.f - 3 }, r - 2); }, Vertical(top, bottom, h));
    // Borders one short of half the height leave a strip to stretch: for h = 28 they are 13 each,
    // with 2 rows between them. Plain h / 2 would leave none when h is even.
    return canvas.Take({ h / 2 - 1, h / 2 - 1, h / 2 - 1, h / 2 - 1 });
}

// Layers a shadow, a dark rim 4 pixels wide, the lit face and a small highlight up and to the
// left. The shadow's lowest point is 32 + 2 + 29 = 63, so it still fits the 64-pixel bitmap.
Bitmap SliderHandle()
{
    int const s = 64;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    canvas.Fill([&](Vector2 p) { return Circle(p, { c.X, c.Y + 2 }, 29); }, Ink.WithAlpha(0.5f));
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 28); }, GoldDark);
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 24); }, Vertical(Color::Bytes(255, 240, 200), Gold, s));
    canvas.Fill([&](Vector2 p) { return Circle(p, { c.X - 6, c.Y - 8 }, 7); }, Color::White().WithAlpha(0.7f));
    return canvas.Take();
}

Bitmap Solid(int s)
{
    ArtCanvas canvas(s, s);
    // A constant distance of -1 gives coverage clamp(1.5) = 1 at each pixel, so the whole bitmap
    // is filled with no soft edge at its borders.
    canvas.Fill([](Vector2) { return -1.f; }, Color::White());
    return canvas.Take({ 1, 1, 1, 1 });
}

// Soft gives a glow that fades to nothing at the bitmap's edge, otherwise a flat white disc. The
// flat disc is one pixel smaller in radius, which leaves room for its soft edge.
Bitmap Disc(int s, bool soft)
{
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    if (soft)
        canvas.Fill([&](Vector2 p) { return Circle(p, c, s / 2.f); },
            [&](Vector2 p, float) {
                // t is 0 at the centre and 1 at the rim. Squaring 1 - t makes the fall quick at
                // first and gentle near the rim: halfway out the alpha is 0.25, not 0.5.
                float const t = (p - c).Length() / (s / 2.f);
                return Color::White().WithAlpha((1 - t) * (1 - t));
            });
    else
        canvas.Fill([&](Vector2 p) { return Circle(p, c, s / 2.f - 1); }, Color::White());
    return canvas.Take();
}

Bitmap Arrow(bool right)
{
    int const s = 96;
    ArtCanvas canvas(s, s);
    // k mirrors the x offsets about the centre, so one set of corners serves both directions: the
    // tip is at x = 72 for right and x = 24 for left.
    float const k = right ? 1 : -1;
    Vector2 const c { s / 2.f, s / 2.f };
    std::vector<Vector2> const tri { { c.X - 18 * k, c.Y - 30 }, { c.X + 24 * k, c.Y }, { c.X - 18 * k, c.Y + 30 } };
    // Taking 5 off the distance grows the triangle by 5 pixels and rounds its corners. The gold
    // copy grows by only 1, which leaves a 4-pixel ink outline.
    canvas.Fill([&](Vector2 p) { return Polygon(p, tri) - 5; }, Ink);
    canvas.Fill([&](Vector2 p) { return Polygon(p, tri) - 1; }, Vertical(Lighter(Gold, 0.3f), GoldDark, s));
    return canvas.Take();
}

Bitmap Close()
{
    int const s = 80;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 38); }, Ink);
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 34); }, Vertical(Color::Bytes(230, 92, 80), Color::Bytes(150, 40, 40), s));
    // Turns the point by 45 degrees, one way or the other by sign, and tests it against an upright
    // bar; 0.7071 is 1 / sqrt(2) and keeps lengths unchanged. The offset (10, 10) becomes (14.1,
    // 0) for sign 1, on the bar, and (0, 14.1) for sign -1, off it. Without the factor the bars
    // would come out thinner and shorter.
    auto bar = [&](Vector2 p, float sign) {
        Vector2 const q = p - c;
        Vector2 const r { (q.X + sign * q.Y) * 0.7071f, (q.Y - sign * q.X) * 0.7071f };
        return RoundBox(r, {}, { 18, 4.5f }, 4);
    };
    canvas.Fill([&](Vector2 p) { return Union(bar(p, 1), bar(p, -1)); }, Color::White());
    return canvas.Take();
}

// Board crystals: a gem per race, each with its own outline, lit from the top left.
using Shape = std::function<float(Vector2)>;
// Splits the work in two steps: shapeAt places the outline once, and the Shape it returns is then
// called for each pixel. That lets Crystal use one outline at two positions, for the shadow and
// for the body.
struct Gem {
    Color base;
    // The outline's distance field at a centre and radius (its corners worked out once, not per pixel).
    std::function<Shape(Vector2, float)> shapeAt;
};

// Equal inner and outer radii give a regular polygon, unequal ones a star. The lambdas keep their
// own copy of the corners, so a Shape stays valid after shapeAt returns. A name without a branch
// here gets the red heart, which is how "heal" is drawn.
Gem GemOf(std::string_view race)
{
    if (race == "human")
        return { Color::Bytes(64, 132, 240),
            [](Vector2 c, float r) -> Shape { return [v = StarPoints(c, 4, r, r)](Vector2 p) { return Polygon(p, v); }; } };
    if (race == "undead")
        return { Color::Bytes(150, 76, 210), [](Vector2 c, float r) -> Shape {
                    // Corners sit at 0.95 of the radius and the distance is grown by 2, which
                    // rounds them: at r = 50 they reach 47.5 + 2 = 49.5.
                    return [v = StarPoints(c, 6, r * 0.95f, r * 0.95f, std::numbers::pi_v<float> / 6)](
                               Vector2 p) { return Polygon(p, v) - 2; };
                } };
    if (race == "myth")
        return { Color::Bytes(60, 196, 120),
            [](Vector2 c, float r) -> Shape { return [v = StarPoints(c, 5, r, r * 0.55f)](Vector2 p) { return Polygon(p, v) - 4; }; } };
    if (race == "animal")
        return { Color::Bytes(240, 150, 50), [](Vector2 c, float r) -> Shape {
                    // The centre moves down by 0.12 r, 6 pixels at r = 50. The top corner then
                    // lies at 70 - 52.5 = 17.5, and growing by 6 lifts the tip to y = 11.5, still
                    // inside Crystal's bitmap.
                    return [v = StarPoints({ c.X, c.Y + r * 0.12f }, 3, r * 1.05f, r * 1.05f)](Vector2 p) { return Polygon(p, v) - 6; };
                } };
    return { Color::Bytes(226, 58, 72), [](Vector2 c, float r) -> Shape {
                return [c, r](Vector2 p) { return Heart(p, { c.X, c.Y - r * 0.05f }, r * 1.8f); };
            } };
}

Bitmap Crystal(std::string_view race, bool shine)
{
    int const s = 128;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    Gem const gem = GemOf(race);
    float const r = 50;
    // The glow goes first so that the gem covers its bright middle and only the halo around it
    // remains. It fades from 0.8 at the centre to 0 at radius 63, one pixel short of the bitmap's
    // edge.
    if (shine)
        canvas.Fill([&](Vector2 p) { return Circle(p, c, 63); },
            [&](Vector2 p, float) {
                float const t = (p - c).Length() / 63;
                return Lighter(gem.base, 0.5f).WithAlpha(0.8f * (1 - t));
            });
    // The shadow is the same outline 3 pixels lower, so only a sliver shows below the body.
    Shape const shadow = gem.shapeAt({ c.X, c.Y + 3 }, r);
    Shape const body = gem.shapeAt(c, r);
    canvas.Fill(shadow, Ink.WithAlpha(0.45f));
    canvas.Fill(body, Darker(gem.base, 0.5f));
    // Adding 5 shrinks the body by 5 pixels, so the darker fill beneath stays visible as an
    // outline. The shade receives this shifted distance: d is 0 at the edge of the inner shape,
    // not of the gem.
    canvas.Fill([&](Vector2 p) { return body(p) + 5; },
        [&](Vector2 p, float d) {
            // Facets: lighter toward the top-left, a darker lower half, a bright rim inside the edge.
            float const light = std::clamp(((c.X - p.X) + (c.Y - p.Y)) / (2.2f * r), -1.f, 1.f);
            // At 30 pixels left of and 30 above the centre, light is 60 / 110 = 0.55 and the
            // colour goes 0.25 of the way to white. The mirrored point gives -0.55 and goes 0.19
            // toward black; the minus sign keeps the amount positive.
            Color col = light > 0 ? Lighter(gem.base, 0.45f * light) : Darker(gem.base, -0.35f * light);
            if (p.Y > c.Y + 4)
                col = Darker(col, 0.12f);
            // Catches the outer 4 pixels of the inner shape. It comes after the darkening of the
            // lower half, so the rim there is lifted from the darker colour and still shows.
            if (d > -4)
                col = Lighter(col, 0.25f);
            return shine ? Lighter(col, 0.2f) : col;
        });
    canvas.Fill([&](Vector2 p) { return Ellipse(p, { c.X - 14, c.Y - 18 }, { 12, 7 }); }, Color::White().WithAlpha(0.75f));
    canvas.Fill([&](Vector2 p) { return Circle(p, { c.X + 16, c.Y + 14 }, 3.5f); }, Color::White().WithAlpha(0.5f));
    return canvas.Take();
}

// Card frames by multiplier: bronze (below 1), silver (exactly 1), gold with gems (above 1).
Bitmap CardFrame(int index)
{
    int const w = 240, h = 336;
    ArtCanvas canvas(w, h);
    Vector2 const c { w / 2.f, h / 2.f };
    std::array<Color, 3> const metals { Color::Bytes(176, 112, 72), Color::Bytes(196, 204, 220), Gold };
    // The index is not checked and must be 0, 1 or 2; the painter table passes just these.
    Color const metal = metals[static_cast<std::size_t>(index)];
    auto outer = [&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 2, h / 2.f - 2 }, 22); };
    auto inner = [&](Vector2 p) { return RoundBox(p, c, { w / 2.f - 16, h / 2.f - 16 }, 12); };
    // Cutting the inner box out of the outer one leaves a 14-pixel band and a fully transparent
    // opening in the middle.
    canvas.Fill([&](Vector2 p) { return Subtract(outer(p), inner(p)); },
        [&](Vector2 p, float) {
            // Gives diagonal bands of shine, because x + y is constant along each diagonal. The
            // sine is moved into 0 to 1 for Mix, and one full cycle takes 2 pi / 0.035, about 180
            // pixels of x + y.
            float const t = 0.5f + 0.5f * std::sin((p.X + p.Y) * 0.035f);
            return Mix(Darker(metal, 0.35f), Lighter(metal, 0.3f), t);
        });
    // Stroke paints just inside the given shape's edge. The ink line therefore lies on the metal,
    // while the line for inner falls in the first 2 pixels of the opening.
    canvas.Stroke(outer, 2, Ink);
    canvas.Stroke(inner, 2, Darker(metal, 0.6f));
    // The corner gems span 5 to 27 pixels from the sides, so they fit inside the 40-pixel slice
    // border.
    if (index == 2)
        for (Vector2 corner : { Vector2 { 16, 16 }, Vector2 { w - 16.f, 16 }, Vector2 { 16, h - 16.f }, Vector2 { w - 16.f, h - 16.f } }) {
            auto const star = StarPoints(corner, 4, 11, 11);
            canvas.Fill([&](Vector2 p) { return Polygon(p, star); }, Color::Bytes(220, 50, 70));
            canvas.Fill([&](Vector2 p) { return Circle(p, { corner.X - 3, corner.Y - 3 }, 2.5f); }, Color::White().WithAlpha(0.8f));
        }
    if (index >= 1) {
        // y = 9 is the middle of the top band, which runs from 2 to 16, and the radius of 9 lets
        // the gem reach the bitmap's top edge.
        auto const star = StarPoints({ c.X, 9 }, 4, 9, 9);
        canvas.Fill([&](Vector2 p) { return Polygon(p, star); }, index == 2 ? Color::White() : Lighter(metal, 0.5f));
    }
    return canvas.Take({ 40, 40, 40, 40 });
}

// Rarity ribbons: a banner with notched ends, lowest rarity first.
Bitmap Ribbon(int index)
{
    int const w = 256, h = 64;
    std::array<Color, 6> const colors { Color::Bytes(150, 150, 160), Color::Bytes(80, 180, 90), Color::Bytes(60, 130, 230),
        Color::Bytes(160, 80, 220), Color::Bytes(240, 150, 40), Color::Bytes(220, 50, 60) };
    // The index must be 0 to 5. It picks the colour and is also the number of stars drawn below,
    // so the lowest rarity has none.
    Color const base = colors[static_cast<std::size_t>(index)];
    ArtCanvas canvas(w, h);
    // The side points lie 20 pixels further in than the corners, which cuts the notches. The
    // second fill adds 3 to the same distance, so a 3-pixel ink outline follows the notches too.
    std::vector<Vector2> const band { { 2, 8 }, { w - 2.f, 8 }, { w - 22.f, h / 2.f }, { w - 2.f, h - 8.f }, { 2, h - 8.f },
        { 22, h / 2.f } };
    canvas.Fill([&](Vector2 p) { return Polygon(p, band); }, Ink);
    canvas.Fill([&](Vector2 p) { return Polygon(p, band) + 3; }, Vertical(Lighter(base, 0.3f), Darker(base, 0.35f), h));
    canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 17 }, { w / 2.f - 34, 3 }, 3); }, Color::White().WithAlpha(0.3f));
    for (int k = 0; k < index; ++k) {
        // Centres the row of stars at 18-pixel steps: one star sits at x = 128, two at 119 and
        // 137. The half step needs the division by 2.f; whole-number division would push even rows
        // off centre.
        float const x = w / 2.f + (k - (index - 1) / 2.f) * 18;
        auto const star = StarPoints({ x, h - 16.f }, 5, 6, 3);
        canvas.Fill([&](Vector2 p) { return Polygon(p, star); }, Lighter(Gold, 0.3f));
    }
    return canvas.Take({ 32, 32, 24, 24 });
}

// Card backgrounds by race: a gradient with the race's own pattern.
Bitmap Background(std::string_view race, int w, int h)
{
    ArtCanvas canvas(w, h);
    // These colours are the default: "human" has no branch below and uses them, as would an
    // unknown name.
    Color top = Color::Bytes(44, 70, 130), bottom = Color::Bytes(16, 24, 56);
    if (race == "animal")
        top = Color::Bytes(150, 96, 44), bottom = Color::Bytes(60, 34, 18);
    if (race == "undead")
        top = Color::Bytes(84, 60, 110), bottom = Color::Bytes(22, 16, 36);
    if (race == "myth")
        top = Color::Bytes(40, 120, 110), bottom = Color::Bytes(12, 44, 48);
    if (race == "city")
        top = Color::Bytes(70, 100, 160), bottom = Color::Bytes(26, 30, 60);
    if (race == "battle")
        top = Color::Bytes(60, 40, 60), bottom = Color::Bytes(20, 14, 26);
    if (race == "menu")
        top = Color::Bytes(40, 44, 90), bottom = Color::Bytes(12, 12, 28);
    canvas.Fill([](Vector2) { return -1.f; }, Vertical(top, bottom, static_cast<float>(h)));
    float const cell = w / 6.f;
    canvas.Fill(
        [&](Vector2 p) {
            // Folds the point into a square cell measured from the cell's centre, so one small
            // diamond repeats over the bitmap. At w = 240 a cell is 40 pixels and the diamond
            // reaches 7.2 from its centre. Heights that are not a multiple of the cell cut the
            // last row: 336 is 8.4 cells.
            float const gx = std::fmod(p.X, cell) - cell / 2, gy = std::fmod(p.Y, cell) - cell / 2;
            return std::abs(gx) + std::abs(gy) - cell * 0.18f;
        },
        Color::White().WithAlpha(0.06f));
    canvas.Fill(
        [&](Vector2 p) {
            return Circle(p, { w / 2.f, h * 0.35f }, w * 0.45f);
        },
        [&](Vector2 p, float) {
            // Uses the same centre and radius as the circle above, so the light fades to 0 right
            // at its edge. Change both places together.
            float const t = (p - Vector2 { w / 2.f, h * 0.35f }).Length() / (w * 0.45f);
            return Color::White().WithAlpha(0.12f * (1 - t));
        });
    return canvas.Take();
}

// Ability icons: a round badge with a symbol of simple shapes.
Bitmap Ability(std::string_view word)
{
    int const s = 128;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    Color base = Color::Bytes(70, 90, 150);
    // Holds the chosen symbol until the fills below. The lambdas stored here copy what they use,
    // which matters for the stars: those are local to a branch and are gone when the symbol is
    // called.
    std::function<float(Vector2)> symbol;
    auto shield = [c](Vector2 p, float k) {
        std::vector<Vector2> const v { { c.X - 26 * k, c.Y - 28 * k }, { c.X + 26 * k, c.Y - 28 * k }, { c.X + 24 * k, c.Y + 4 * k },
            { c.X, c.Y + 32 * k }, { c.X - 24 * k, c.Y + 4 * k } };
        return Polygon(p, v);
    };
    // A round belly joined to a triangle whose base lies inside it. For k = 1.2 at (64, 70) the
    // tip is at y = 34 and the belly, radius 18, ends near y = 93.
    auto drop = [](Vector2 p, Vector2 at, float k) {
        std::vector<Vector2> const tip { { at.X - 14 * k, at.Y }, { at.X + 14 * k, at.Y }, { at.X, at.Y - 30 * k } };
        return Union(Circle(p, { at.X, at.Y + 4 * k }, 15 * k), Polygon(p, tip));
    };
    if (word == "dodge") {
        base = Color::Bytes(60, 170, 200);
        symbol = [c](Vector2 p) {
            std::vector<Vector2> const a { { c.X - 30, c.Y + 20 }, { c.X + 6, c.Y - 30 }, { c.X + 16, c.Y - 22 }, { c.X - 18, c.Y + 26 } };
            std::vector<Vector2> const b { { c.X - 8, c.Y + 26 }, { c.X + 26, c.Y - 18 }, { c.X + 34, c.Y - 10 }, { c.X + 4, c.Y + 30 } };
            return Union(Polygon(p, a), Polygon(p, b));
        };
    } else if (word == "shield") {
        base = Color::Bytes(70, 110, 190);
        symbol = [=](Vector2 p) { return shield(p, 1); };
    } else if (word == "ancestors_protection") {
        base = Color::Bytes(180, 140, 60);
        auto const star = StarPoints({ c.X, c.Y - 2 }, 5, 14, 6);
        // The star is a hole, not a second colour: the layers below the symbol show through it.
        symbol = [=](Vector2 p) { return Subtract(shield(p, 1), Polygon(p, star)); };
    } else if (word == "substitution") {
        base = Color::Bytes(90, 160, 110);
        // The second arrow is the first with its offsets from the centre negated, so the pair
        // looks the same after half a turn. Keep the signs matched when moving either one.
        symbol = [c](Vector2 p) {
            std::vector<Vector2> const up { { c.X - 30, c.Y - 6 }, { c.X - 14, c.Y - 30 }, { c.X + 2, c.Y - 6 } };
            std::vector<Vector2> const down { { c.X - 2, c.Y + 6 }, { c.X + 14, c.Y + 30 }, { c.X + 30, c.Y + 6 } };
            return Union(Union(Polygon(p, up), RoundBox(p, { c.X - 14, c.Y + 8 }, { 5, 16 }, 2)),
                Union(Polygon(p, down), RoundBox(p, { c.X + 14, c.Y - 8 }, { 5, 16 }, 2)));
        };
    } else if (word == "vengeance") {
        base = Color::Bytes(200, 70, 50);
        symbol = [c](Vector2 p) {
            std::vector<Vector2> const blade { { c.X - 4, c.Y - 34 }, { c.X + 4, c.Y - 34 }, { c.X + 6, c.Y + 12 }, { c.X, c.Y + 20 },
                { c.X - 6, c.Y + 12 } };
            return Union(
                Polygon(p, blade), Union(RoundBox(p, { c.X, c.Y + 14 }, { 20, 4 }, 2), RoundBox(p, { c.X, c.Y + 27 }, { 4, 9 }, 2)));
        };
    } else if (word == "curse") {
        base = Color::Bytes(120, 60, 150);
        symbol = [c](Vector2 p) {
            // The larger cut is shifted up and to the right, which leaves a crescent open on that
            // side; the small one punches a hole in the crescent's thick part.
            return Subtract(Circle(p, c, 28), Union(Circle(p, { c.X + 10, c.Y - 6 }, 24), Circle(p, { c.X - 12, c.Y + 10 }, 5)));
        };
    } else if (word == "unity") {
        base = Color::Bytes(60, 150, 160);
        symbol = [c](Vector2 p) {
            // The absolute value turns a disc into its outline, and taking off 5 gives that
            // outline a width: a ring from radius 15 to 25. The centres are 24 apart, so the rings
            // overlap.
            float const ring1 = std::abs(Circle(p, { c.X - 12, c.Y }, 20)) - 5;
            float const ring2 = std::abs(Circle(p, { c.X + 12, c.Y }, 20)) - 5;
            return Union(ring1, ring2);
        };
    } else if (word == "bloodsucker") {
        base = Color::Bytes(150, 30, 40);
        symbol = [=](Vector2 p) { return drop(p, { c.X, c.Y + 6 }, 1.2f); };
    } else if (word == "headache") {
        base = Color::Bytes(200, 160, 40);
        symbol = [c](Vector2 p) {
            std::vector<Vector2> const bolt { { c.X + 8, c.Y - 34 }, { c.X - 20, c.Y + 4 }, { c.X - 2, c.Y + 4 }, { c.X - 10, c.Y + 34 },
                { c.X + 20, c.Y - 6 }, { c.X + 2, c.Y - 6 } };
            return Polygon(p, bolt);
        };
    } else if (word == "shoulder_to_shoulder") {
        base = Color::Bytes(100, 120, 200);
        symbol = [c](Vector2 p) {
            float head1 = Circle(p, { c.X - 14, c.Y - 14 }, 10), head2 = Circle(p, { c.X + 14, c.Y - 14 }, 10);
            // The bodies end 1 pixel from the middle on either side, so a 2-pixel gap keeps the
            // two figures apart.
            float body1 = RoundBox(p, { c.X - 14, c.Y + 16 }, { 13, 14 }, 9), body2 = RoundBox(p, { c.X + 14, c.Y + 16 }, { 13, 14 }, 9);
            return Union(Union(head1, head2), Union(body1, body2));
        };
    } else if (word == "witch_doctor") {
        base = Color::Bytes(70, 160, 80);
        symbol = [c](Vector2 p) { return Union(RoundBox(p, c, { 8, 28 }, 3), RoundBox(p, c, { 28, 8 }, 3)); };
    } else {
        return {};
    }
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 62); }, Ink);
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 58); }, Vertical(Lighter(Gold, 0.2f), GoldDark, s));
    canvas.Fill([&](Vector2 p) { return Circle(p, c, 52); }, Vertical(Lighter(base, 0.3f), Darker(base, 0.45f), s));
    // Reading the symbol 2 pixels higher draws it 2 pixels lower, and the -1 grows it slightly. It
    // has to come before the white fill, which covers all but the shadow's edge.
    canvas.Fill([&](Vector2 p) { return symbol({ p.X, p.Y - 2 }) - 1; }, Ink.WithAlpha(0.5f));
    canvas.Fill([&](Vector2 p) { return symbol(p); }, Vertical(Color::White(), Color::Bytes(220, 224, 240), s));
    return canvas.Take();
}

Bitmap Essence(int index)
{
    int const s = 128;
    std::array<Color, 3> const colors { Color::Bytes(120, 170, 230), Color::Bytes(90, 210, 120), Color::Bytes(190, 100, 240) };
    // The index must be 0, 1 or 2; it picks the colour and adds that many sparkles.
    Color const base = colors[static_cast<std::size_t>(index)];
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f + 4 };
    canvas.Fill(
        [&](Vector2 p) { return Circle(p, c, 60); }, [&](Vector2 p, float) { return base.WithAlpha(0.45f * (1 - (p - c).Length() / 60)); });
    std::vector<Vector2> const flame { { c.X, c.Y - 50 }, { c.X + 22, c.Y - 10 }, { c.X - 22, c.Y - 10 } };
    // A disc and a triangle rising from it merge into one drop. The outline reuses this function
    // grown by 3 pixels, so it follows both parts without a seam.
    auto orb = [&](Vector2 p) { return Union(Circle(p, c, 30), Polygon(p, flame) - 4); };
    canvas.Fill([&](Vector2 p) { return orb(p) - 3; }, Darker(base, 0.6f));
    canvas.Fill(orb, [&](Vector2 p, float) {
        // Shades by distance from a point up and to the left of the centre, which makes the orb
        // look round. The ratio passes 1 beyond 44 pixels, where Mix holds it at the darker
        // colour.
        return Mix(Lighter(base, 0.7f), Darker(base, 0.2f), ((p - Vector2 { c.X - 10, c.Y - 12 }).Length()) / 44);
    });
    canvas.Fill([&](Vector2 p) { return Circle(p, { c.X - 10, c.Y - 6 }, 7); }, Color::White().WithAlpha(0.8f));
    for (int k = 0; k < index; ++k) {
        auto const star = StarPoints({ c.X + 34 - k * 16.f, c.Y - 40 }, 4, 8, 3);
        canvas.Fill([&](Vector2 p) { return Polygon(p, star); }, Color::White());
    }
    return canvas.Take();
}

// Only the lid, the coins and the length of the straps depend on open. The lid and coins are
// painted before the box, whose front hides their lower parts.
Bitmap Chest(bool open)
{
    int const w = 192, h = 160;
    ArtCanvas canvas(w, h);
    Color const wood = Color::Bytes(140, 82, 40);
    if (open) {
        canvas.Fill(
            [&](Vector2 p) {
                return Ellipse(p, { w / 2.f, 70 }, { 70, 40 });
            },
            [&](Vector2 p, float) {
                // Fades by plain distance although the shape is an ellipse: alpha reaches 0 at the
                // left and right tips, 70 away, but is still about 0.26 at the top and bottom, 40
                // away.
                return Gold.WithAlpha(0.6f * (1 - (p - Vector2 { w / 2.f, 70 }).Length() / 70));
            });
        canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 40 }, { 78, 24 }, 14); }, Darker(wood, 0.3f));
        // Coins stand 20 apart with radius 12, so neighbours overlap, and odd ones sit 6 higher.
        // The box begins at y = 68, so 4 or 10 pixels of a coin stay in view.
        for (int k = 0; k < 5; ++k)
            canvas.Fill(
                [&](Vector2 p) {
                    return Circle(p, { 56.f + k * 20, 76.f - (k % 2) * 6 }, 12);
                },
                Vertical(Lighter(Gold, 0.4f), GoldDark, 100));
    } else {
        canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 62 }, { 80, 30 }, 26); }, Ink);
        canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 62 }, { 76, 26 }, 22); }, Vertical(Lighter(wood, 0.25f), wood, 100));
    }
    canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 112 }, { 82, 44 }, 10); }, Ink);
    canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 112 }, { 78, 40 }, 8); }, Vertical(wood, Darker(wood, 0.4f), h));
    for (float x : { 40.f, w - 40.f })
        canvas.Fill(
            [&](Vector2 p) {
                // Open, the straps cover the front only, y = 72 to 152. Closed, they run from 36
                // to 156 and so cross the lid as well.
                return RoundBox(p, { x, open ? 112.f : 96.f }, { 8, open ? 40.f : 60.f }, 3);
            },
            Vertical(Lighter(Gold, 0.3f), GoldDark, h));
    canvas.Fill([&](Vector2 p) { return RoundBox(p, { w / 2.f, 92 }, { 14, 16 }, 4); }, Vertical(Lighter(Gold, 0.4f), GoldDark, h));
    canvas.Fill([&](Vector2 p) { return Circle(p, { w / 2.f, 90 }, 4); }, Ink);
    return canvas.Take();
}

// Unlike Ability, the branches paint straight onto the canvas and share no final layers. An
// unknown kind returns an empty bitmap.
Bitmap Icon(std::string_view kind)
{
    int const s = 96;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    if (kind == "fur") {
        canvas.Fill([&](Vector2 p) { return Circle(p, c, 44); }, GoldDark);
        canvas.Fill([&](Vector2 p) { return Circle(p, c, 38); }, Vertical(Lighter(Gold, 0.4f), Gold, s));
        canvas.Fill([&](Vector2 p) { return std::abs(Circle(p, c, 28)) - 2; }, GoldDark);
        canvas.Fill([&](Vector2 p) { return Polygon(p, StarPoints(c, 5, 16, 7)); }, GoldDark);
    } else if (kind == "gem") {
        std::vector<Vector2> const gem { { c.X - 36, c.Y - 12 }, { c.X - 20, c.Y - 32 }, { c.X + 20, c.Y - 32 }, { c.X + 36, c.Y - 12 },
            { c.X, c.Y + 38 } };
        canvas.Fill([&](Vector2 p) { return Polygon(p, gem) - 3; }, Ink);
        canvas.Fill([&](Vector2 p) { return Polygon(p, gem); },
            [&](Vector2 p, float) {
                // Three flat colours make the facets. The split at c.Y - 12 is the height of the
                // gem's two widest corners, so the lines meet them; move the corners and this must
                // follow.
                return p.Y < c.Y - 12 ? Color::Bytes(140, 230, 255) : (p.X < c.X ? Color::Bytes(60, 170, 230) : Color::Bytes(30, 120, 200));
            });
    } else if (kind == "energy") {
        std::vector<Vector2> const bolt { { c.X + 10, c.Y - 42 }, { c.X - 26, c.Y + 6 }, { c.X - 2, c.Y + 6 }, { c.X - 12, c.Y + 42 },
            { c.X + 26, c.Y - 8 }, { c.X + 2, c.Y - 8 } };
        canvas.Fill([&](Vector2 p) { return Polygon(p, bolt) - 4; }, Ink);
        canvas.Fill([&](Vector2 p) { return Polygon(p, bolt); }, Vertical(Color::Bytes(255, 250, 170), Color::Bytes(250, 190, 40), s));
    } else if (kind == "paw") {
        auto paw = [&](Vector2 p) {
            float d = Ellipse(p, { c.X, c.Y + 14 }, { 22, 18 });
            // Starts from the pad and keeps the smallest distance found, which merges the four
            // toes with it into one shape.
            for (auto toe : { Vector2 { c.X - 28, c.Y - 6 }, Vector2 { c.X - 11, c.Y - 24 }, Vector2 { c.X + 11, c.Y - 24 },
                     Vector2 { c.X + 28, c.Y - 6 } })
                d = Union(d, Ellipse(p, toe, { 9, 11 }));
            return d;
        };
        // Ellipse scales by the smaller radius, so the outline is not quite even: on the pad, 3
        // units are 3 pixels vertically but 22 * 3 / 18 = 3.7 horizontally.
        canvas.Fill([&](Vector2 p) { return paw(p) - 3; }, Ink);
        canvas.Fill(paw, Vertical(Color::Bytes(250, 200, 160), Color::Bytes(200, 120, 90), s));
    } else if (kind == "power") {
        canvas.Fill([&](Vector2 p) { return Polygon(p, StarPoints(c, 8, 44, 30)) - 1; }, Ink);
        canvas.Fill([&](Vector2 p) { return Polygon(p, StarPoints(c, 8, 40, 27)); },
            Vertical(Color::Bytes(255, 140, 90), Color::Bytes(200, 40, 40), s));
    } else {
        return {};
    }
    return canvas.Take();
}

Bitmap BoardCell()
{
    int const s = 128;
    ArtCanvas canvas(s, s);
    Vector2 const c { s / 2.f, s / 2.f };
    canvas.Fill([&](Vector2 p) { return RoundBox(p, c, { 62, 62 }, 16); }, Color::Bytes(10, 12, 24, 150));
    // Uses the same box as the fill. The line lies within its outer 2 pixels and blends with the
    // translucent fill below it.
    canvas.Stroke([&](Vector2 p) { return RoundBox(p, c, { 62, 62 }, 16); }, 2, Color::Bytes(120, 130, 190, 120));
    return canvas.Take({ 24, 24, 24, 24 });
}

Bitmap Badge()
{
    int const w = 96, h = 48;
    return Pill(w, h, Color::Bytes(230, 80, 70), Color::Bytes(160, 40, 40), Ink);
}

// Built once, on the first call, and read only from then on. The less<> comparator lets Paint
// search with a string_view without making a string.
std::map<std::string, Painter, std::less<>> const& Painters()
{
    static std::map<std::string, Painter, std::less<>> const painters = [] {
        std::map<std::string, Painter, std::less<>> m;
        m["panel"] = [] { return Panel(IndigoTop, IndigoBottom, Gold, 1); };
        m["panel_dark"] = [] { return Panel(Color::Bytes(24, 26, 44), Color::Bytes(12, 12, 24), GoldDark, 0.92f); };
        m["panel_light"] = [] { return Panel(Color::Bytes(236, 226, 200), Color::Bytes(204, 188, 150), GoldDark, 1); };
        m["button"] = [] { return Button(Color::Bytes(240, 160, 50)); };
        m["button_green"] = [] { return Button(Color::Bytes(70, 180, 90)); };
        m["button_red"] = [] { return Button(Color::Bytes(210, 70, 60)); };
        m["button_blue"] = [] { return Button(Color::Bytes(70, 120, 220)); };
        m["input_field"] = InputField;
        m["slider_track"] = [] { return Pill(96, 28, Color::Bytes(10, 12, 22), Color::Bytes(34, 38, 64), Color::Bytes(110, 116, 160)); };
        m["slider_fill"] = [] { return Pill(96, 28, Lighter(Gold, 0.3f), GoldDark, Darker(GoldDark, 0.4f)); };
        m["slider_handle"] = SliderHandle;
        m["white"] = [] { return Solid(4); };
        m["circle"] = [] { return Disc(64, false); };
        m["glow"] = [] { return Disc(128, true); };
        m["board_cell"] = BoardCell;
        m["badge"] = Badge;
        m["arrow_left"] = [] { return Arrow(false); };
        m["arrow_right"] = [] { return Arrow(true); };
        m["close"] = Close;
        // Each lambda copies its string, so the table owns the text and the string_view handed to
        // the painter stays valid while it runs. Capturing the loop variable by reference would
        // leave it dangling.
        for (std::string race : { "human", "undead", "myth", "animal", "heal" }) {
            m["crystal_" + race] = [race] { return Crystal(race, false); };
            m["crystal_" + race + "_shine"] = [race] { return Crystal(race, true); };
        }
        for (int i = 0; i < 3; ++i)
            m["card_frame_" + std::to_string(i)] = [i] { return CardFrame(i); };
        for (int i = 0; i < 6; ++i)
            m["ribbon_" + std::to_string(i)] = [i] { return Ribbon(i); };
        // Cards and scenes share one painter. Cards use 240 by 336, the same size as CardFrame,
        // and the scenes below are 270 by 480.
        for (std::string race : { "animal", "human", "undead", "myth" })
            m["background_" + race] = [race] { return Background(race, 240, 336); };
        for (std::string scene : { "city", "battle", "menu" })
            m["scene_" + scene] = [scene] { return Background(scene, 270, 480); };
        // Each word needs a branch of the same spelling in Ability; one without a match would
        // still be listed but paint an empty bitmap. The icon names below depend on Icon in the
        // same way.
        for (std::string word : { "ancestors_protection", "shoulder_to_shoulder", "witch_doctor", "shield", "bloodsucker", "vengeance",
                 "curse", "dodge", "headache", "unity", "substitution" })
            m["ability_" + word] = [word] { return Ability(word); };
        m["essence_common"] = [] { return Essence(0); };
        m["essence_uncommon"] = [] { return Essence(1); };
        m["essence_rare"] = [] { return Essence(2); };
        m["chest_closed"] = [] { return Chest(false); };
        m["chest_open"] = [] { return Chest(true); };
        for (std::string icon : { "fur", "gem", "energy", "paw", "power" })
            m["icon_" + icon] = [icon] { return Icon(icon); };
        return m;
    }();
    return painters;
}

} // namespace

// Copies the table's keys once, so the names come out in sorted order and the returned reference
// stays valid for later calls.
std::vector<std::string> const& ProceduralArt::Names()
{
    static std::vector<std::string> const names = [] {
        std::vector<std::string> v;
        for (auto const& [name, painter] : Painters())
            v.push_back(name);
        return v;
    }();
    return names;
}

// An unknown name gives nullopt. A known one runs its painter again on each call, because nothing
// is kept here; callers that need a picture often should hold on to it.
std::optional<Bitmap> ProceduralArt::Paint(std::string_view name)
{
    auto const& painters = Painters();
    auto it = painters.find(name);
    if (it == painters.end())
        return std::nullopt;
    return it->second();
}

} // namespace Platform::Ui
