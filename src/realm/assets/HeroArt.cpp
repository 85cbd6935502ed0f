// HeroArt: layered shapes seeded by the key's hash; same input, same bytes.
#include "realm/assets/HeroArt.h"

#include "realm/rules/GameRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Realm::Assets {

namespace {
// Draws three kinds of picture into an Image: a hero portrait from plain shapes, a card around a
// given painting, and a round emblem. Each method paints from back to front, since later calls
// cover or mix into what lies below, and measures its shapes as fractions of the picture's size.
// Hash turns a name or key into the number that picks the shapes of portraits and emblems.
// RaceColour and RarityColour pick the tones, Shade lightens or darkens them, and Disc draws the
// soft-edged circles.
std::uint64_t Hash(std::string const& text)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    // Read as unsigned char, so bytes of a UTF-8 name above 127 are not sign-extended before the
    // XOR.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Colours are 0xRRGGBB. The match is exact, and an unknown race gets neutral grey instead of an
// error.
std::uint32_t RaceColour(std::string const& race)
{
    if (race == "human")
        return 0x3a6ea5;
    if (race == "undead")
        return 0x4b3f63;
    if (race == "magical creatures")
        return 0x2f8f6f;
    if (race == "animal")
        return 0x8a5a2b;
    return 0x555555;
}

std::uint32_t RarityColour(std::string const& rarity)
{
    static constexpr std::uint32_t colours[] = { 0xb0b0b0, 0x4caf50, 0x2196f3, 0x9c27b0, 0xff9800, 0xe53935 };
    // An unknown rarity takes entry 0, the grey. A known rule's index must lie in 0..5 to stay
    // inside the table.
    auto const* rule = Rules::FindRarity(rarity);
    return colours[rule ? rule->index : 0];
}

// Scales each channel by itself and clamps it, so a bright channel cannot carry into its
// neighbour. Fractions are cut: 0x3a6ea5 times 1.25 gives 72, 137 and 206, that is 0x4889ce.
std::uint32_t Shade(std::uint32_t rgb, double factor)
{
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double c = ((rgb >> shift) & 0xff) * factor;
        out |= static_cast<std::uint32_t>(std::clamp(c, 0.0, 255.0)) << shift;
    }
    return out;
}

void Disc(Image& image, double cx, double cy, double r, std::uint32_t rgb, double opacity)
{
    // The box reaches one pixel past the radius to take in the soft rim. Parts outside the picture
    // are dropped by Image::Blend.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // Measured from the pixel's centre. With r = 5 a pixel at distance 4.5 is fully
            // covered, at 5 half covered and at 5.5 untouched.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < r + 0.5)
                image.Blend(x, y, rgb, opacity * std::clamp(r + 0.5 - d, 0.0, 1.0));
        }
}
} // namespace

Image HeroArt::Portrait(
    std::string const& name, std::string const& race, std::string const& rarity, int evoLevel, double multiplier, int size)
{
    Image image(size, size);
    // Wave, shoulders, head and eyes each use other bits or another modulus of this seed, so names
    // differ in several features at once.
    std::uint64_t seed = Hash(name);
    std::uint32_t base = RaceColour(race);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double t = static_cast<double>(y) / size;
            // The seed shifts the ripple sideways, so heroes of one race do not share the same
            // background.
            double wave = 0.08 * std::sin((x + static_cast<double>(seed % 97)) * 0.12) * std::cos(y * 0.09);
            image.Set(x, y, Shade(base, 1.25 - 0.6 * t + wave));
        }
    double s = size;
    // Body and head in the rarity's colour, shaped by the name.
    double shoulders = 0.30 + 0.08 * static_cast<double>((seed >> 8) % 5) / 4.0;
    // The body is the upper part of an ellipse centred on the middle of the bottom edge. It starts
    // at 0.62 of the height, where the largest head (0.42 + 0.20) ends.
    for (int y = static_cast<int>(s * 0.62); y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = (x - s / 2) / (s * shoulders);
            double dy = (y - s) / (s * 0.42);
            if (dx * dx + dy * dy < 1)
                image.Blend(x, y, Shade(RarityColour(rarity), 0.75), 0.95);
        }
    // One of four radii from 0.16 to 0.20 of the size: 20.48 to 25.6 pixels at size 128.
    double headR = s * (0.16 + 0.04 * static_cast<double>((seed >> 16) % 4) / 3.0);
    Disc(image, s / 2, s * 0.42, headR, Shade(RarityColour(rarity), 1.1), 1.0);
    // Eyes.
    double eyeSpread = headR * (0.35 + 0.1 * static_cast<double>((seed >> 24) % 3));
    Disc(image, s / 2 - eyeSpread, s * 0.40, headR * 0.14, 0x101010, 1.0);
    Disc(image, s / 2 + eyeSpread, s * 0.40, headR * 0.14, 0x101010, 1.0);
    // One star per evolution level above the first.
    for (int i = 0; i <= evoLevel; ++i)
        Disc(image, s * (0.12 + 0.1 * i), s * 0.1, s * 0.035, 0xffd54f, 1.0);
    // A golden frame for heroes born with a multiplier above one.
    int frame = std::max(2, size / 32);
    std::uint32_t frameColour = multiplier > 1 ? 0xffc107 : Shade(base, 0.6);
    // Painted last and with Set, so the body, which reaches the bottom edge, cannot break the
    // frame.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < frame || y < frame || x >= size - frame || y >= size - frame)
                image.Set(x, y, frameColour);
    return image;
}

Image HeroArt::PaintedCard(
    Image const& painting, std::string const& race, std::string const& rarity, int evoLevel, double multiplier, int width, int height)
{
    Image card(width, height);
    std::uint32_t base = RaceColour(race);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double t = static_cast<double>(y) / height;
            double dx = (x - width / 2.0) / width;
            card.Set(x, y, Shade(base, 1.35 - 0.7 * t - 0.8 * dx * dx));
        }
    // The largest rectangle of the card's aspect inside the painting, about its centre.
    double cropW = painting.width, cropH = painting.height;
    // Example: a 400x400 painting on a 360x480 card is too wide (1 > 0.75), so cropW becomes 300,
    // left 50 and step 0.83.
    if (cropW / cropH > static_cast<double>(width) / height)
        cropW = cropH * width / height;
    else
        cropH = cropW * height / width;
    double left = (painting.width - cropW) / 2, top = (painting.height - cropH) / 2;
    // Source pixels per card pixel. One value serves both axes because the crop has the card's
    // aspect.
    double step = cropW / width;
    auto texel = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, painting.width - 1);
        y = std::clamp(y, 0, painting.height - 1);
        return static_cast<double>(painting.rgba[(static_cast<size_t>(y) * static_cast<size_t>(painting.width) + static_cast<size_t>(x)) * 4
            + static_cast<size_t>(channel)]);
    };
    // Box filter over the source pixels each card pixel covers (at least bilinear's two).
    int taps = std::max(2, static_cast<int>(std::ceil(step)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = { 0, 0, 0, 0 };
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    // Samples sit at the middles of equal parts of the card pixel. As taps is at
                    // least step, they lie no more than one source pixel apart and skip none: step
                    // 2.5 gives 3 taps, 0.83 apart.
                    int sx = static_cast<int>(left + (x + (i + 0.5) / taps) * step);
                    int sy = static_cast<int>(top + (y + (j + 0.5) / taps) * step);
                    double alpha = texel(sx, sy, 3) / 255.0;
                    // Weighted by alpha, so the colour stored in transparent pixels does not bleed
                    // into the figure's outline.
                    for (int c = 0; c < 3; ++c)
                        sum[c] += texel(sx, sy, c) * alpha;
                    sum[3] += alpha;
                }
            // Nothing of the figure here: the background stays, and the division by sum[3] below
            // is avoided.
            if (sum[3] <= 0)
                continue;
            std::uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c)
                rgb |= static_cast<std::uint32_t>(std::clamp(sum[c] / sum[3], 0.0, 255.0)) << (16 - 8 * c);
            // The mean alpha is the opacity: two opaque samples out of four blend at 0.5.
            card.Blend(x, y, rgb, sum[3] / (taps * taps));
        }
    bool golden = multiplier > 1;
    // Tints figure and background alike, but before the frame is drawn, so the frame keeps its
    // full colour.
    if (golden)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                card.Blend(x, y, 0xffc107, 0.14);
    // Frame: an outer band, then one thin line per evolution level above the first.
    int band = std::max(2, width / 40);
    std::uint32_t frameColour = golden ? 0xffc107 : Shade(RarityColour(rarity), 0.85);
    auto ring = [&](int inset, int thickness, std::uint32_t rgb) {
        for (int y = inset; y < height - inset; ++y)
            for (int x = inset; x < width - inset; ++x)
                if (x < inset + thickness || y < inset + thickness || x >= width - inset - thickness || y >= height - inset - thickness)
                    card.Set(x, y, rgb);
    };
    ring(0, band, frameColour);
    int line = std::max(1, band / 3);
    for (int i = 1; i <= evoLevel; ++i)
        ring(band + (2 * i - 1) * line, line, Shade(frameColour, 1.2));
    // Stars in the top right corner, where the portraits' faces rarely are.
    double s = width;
    for (int i = 0; i <= evoLevel; ++i)
        Disc(card, s * (0.86 - 0.08 * i), s * 0.1, s * 0.028, 0xffd54f, 1.0);
    return card;
}

Image HeroArt::Emblem(std::string const& key, double strength, int size)
{
    Image image(size, size);
    std::uint64_t seed = Hash(key);
    double s = size;
    std::uint32_t colour = Shade(0x40c0ff, 0.6 + 0.4 * strength);
    // Replaces red so that it grows with strength: 0.5 gives 167. Strength must stay within 0..1,
    // as 80 + 175 already fills the byte.
    colour = (colour & 0x00ffff) | (static_cast<std::uint32_t>(80 + 175 * strength) << 16);
    Disc(image, s / 2, s / 2, s * 0.46, Shade(colour, 0.5), 1.0);
    Disc(image, s / 2, s / 2, s * 0.40, colour, 1.0);
    // Three to seven dots, evenly spaced and turned by whole degrees. A seed of 7 gives 5 dots, 72
    // degrees apart, turned by 7.
    int points = 3 + static_cast<int>(seed % 5);
    for (int i = 0; i < points; ++i) {
        double angle = 2 * 3.14159265358979 * i / points + static_cast<double>(seed % 360) * 3.14159265358979 / 180;
        Disc(image, s / 2 + std::cos(angle) * s * 0.24, s / 2 + std::sin(angle) * s * 0.24, s * 0.07, 0xffffff, 0.85);
    }
    Disc(image, s / 2, s / 2, s * 0.1, 0xffffff, 1.0);
    return image;
}

} // namespace Realm::Assets
