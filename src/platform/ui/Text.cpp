// Text: cached layout and glyph commands.
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <limits>

namespace Platform::Ui {

namespace {

// Lays out a component's text and turns the glyphs into draw commands. Layout and Populate share
// one cached result through LayoutAt, which rebuilds it when the text, style, rich flag or a
// setting compared here has changed; a setting newly filled in there must be compared here as
// well. PreferredSize measures with settings of its own and leaves that cache alone. Layout is in
// canvas units, and scaling comes last, in Populate.
bool SameSettings(TextSettings const& a, TextSettings const& b)
{
    return a.FontSize == b.FontSize && a.Alignment == b.Alignment && a.Wrap == b.Wrap && a.LineSpacing == b.LineSpacing
        && a.BestFit == b.BestFit && a.MinSize == b.MinSize && a.MaxSize == b.MaxSize && a.Extent == b.Extent;
}

std::vector<TextRun> Runs(std::string const& text, bool rich, FontStyle style)
{
    auto runs = RichText::Parse(text, rich);
    // The component's style is added to each run's own bits, so an italic run in a bold text comes
    // out as both, 1 | 2 = 3.
    for (auto& run : runs)
        run.Style = static_cast<FontStyle>(static_cast<int>(run.Style) | static_cast<int>(style));
    return runs;
}

} // namespace

TextLayoutResult const& Text::LayoutAt(Vector2 extent) const
{
    TextSettings settings;
    settings.FontSize = FontSize;
    settings.Alignment = Alignment;
    settings.Wrap = Wrap;
    settings.LineSpacing = LineSpacing;
    settings.BestFit = BestFit;
    settings.MinSize = MinSize;
    settings.MaxSize = MaxSize;
    settings.Extent = extent;
    // The result is returned by reference to the cache, so a later call with another extent or
    // changed text overwrites what an earlier caller still holds.
    if (_cache.valid && _cache.text == _text && _cache.style == Style && _cache.rich == RichText && SameSettings(_cache.settings, settings))
        return _cache.result;
    auto* system = UiSystem::Current();
    if (!system) {
        // Without a UI system there are no fonts to measure with, so an older layout is dropped
        // rather than returned.
        _cache = {};
        return _cache.result;
    }
    _cache.result = TextLayout::Build(Runs(_text, RichText, Style), settings, system->Fonts());
    _cache.text = _text;
    _cache.settings = settings;
    _cache.style = Style;
    _cache.rich = RichText;
    _cache.valid = true;
    return _cache.result;
}

TextLayoutResult const& Text::Layout() const
{
    auto const* rt = GetComponent<RectTransform>();
    return LayoutAt(rt ? rt->Size() : Vector2 {});
}

float Text::FontSizeUsedForBestFit() const
{
    auto* system = UiSystem::Current();
    float const scale = system ? system->ScaleFactor() : 1.f;
    // Scales the size the layout settled on: 20 units at a scale factor of 1.5 give 30. Without a
    // UI system the factor is 1.
    return Layout().FontSize * scale;
}

Vector2 Text::PreferredSize() const
{
    auto const* rt = GetComponent<RectTransform>();
    return PreferredSize(rt ? rt->Size().X : 0);
}

Vector2 Text::PreferredSize(float width) const
{
    // Measured without best fit and without a height limit; a copy keeps the cache of the drawn
    // layout intact.
    auto* system = UiSystem::Current();
    if (!system)
        return {};
    TextSettings settings;
    settings.FontSize = FontSize;
    // A width of zero or less means no limit, so wrapping is turned off and the extent below
    // becomes the largest float.
    settings.Wrap = Wrap && width > 0;
    settings.LineSpacing = LineSpacing;
    settings.Extent = { width > 0 ? width : std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
    return TextLayout::Build(Runs(_text, RichText, Style), settings, system->Fonts()).Preferred;
}

void Text::Populate(DrawContext& context, Rect r)
{
    Ui::Color const base = DrawColor();
    // Invisible or empty text leaves before any layout work.
    if (base.A <= 0 || _text.empty())
        return;
    auto const& layout = LayoutAt(r.Size());
    float const scale = context.Scale;
    float const left = r.X * scale;
    // Flips from y up to y down: with a canvas height of 1000, an upper edge at 900 and a scale of
    // 2, the top lands at 200.
    float const top = (context.CanvasHeight - r.YMax()) * scale;
    for (auto const& g : layout.Glyphs) {
        DrawCommand command;
        command.Kind = DrawKind::Glyph;
        command.Codepoint = g.Codepoint;
        command.Face = g.Face;
        command.FontPixels = g.Size * scale;
        // Glyph positions count from the rectangle's top-left corner with y down, so they are
        // scaled and added without another flip.
        command.Bounds = { left + g.X * scale, top + g.Y * scale, g.Advance * scale, g.LineHeight * scale };
        // A colour from a tag is multiplied by the component's tint but takes its opacity from
        // base, so tagged glyphs fade together with the rest.
        command.Tint = g.HasTint ? Ui::Color { g.Tint.R * _tint.R, g.Tint.G * _tint.G, g.Tint.B * _tint.B, g.Tint.A * base.A } : base;
        context.List->Add(command);
    }
}

} // namespace Platform::Ui
