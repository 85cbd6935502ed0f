// TextLayout: greedy line breaking at spaces (and between CJK characters), then alignment.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {

namespace {

// Breaks styled text into lines and places its glyphs in a box. Build flattens the runs into one
// array of items whose advances are per unit of font size, so BreakLines can try many sizes
// without asking for the metrics again. Lines refer to items by index, which means the array must
// not change once it has been broken. Best fit repeats the break and measure steps until it
// settles on a size, and the chosen lines are then aligned and turned into glyphs.
struct Item {
    char32_t cp;
    float unitAdvance;
    std::uint8_t face;
    std::uint8_t run;
    float size; // a <size> override, 0 for the base size
};

// Items from begin to end are drawn; those from end to next (trimmed spaces, a newline) take no
// part in the width or the glyphs.
struct Line {
    std::size_t begin;
    std::size_t end; // exclusive, trailing spaces trimmed
    std::size_t next; // where the following line starts
    float width;
    float height;
};

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t';
}

float SizeOf(Item const& item, float base)
{
    return item.size > 0 ? item.size : base;
}

// Fills each line until an item overflows, then goes back to the last break opportunity. With
// items 10 wide and a width of 30, "ab cd" overflows at c (40), returns to index 3, trims the
// space and yields "ab" with width 20, then "cd".
std::vector<Line> BreakLines(std::vector<Item> const& items, float base, float width, bool wrap, float lineHeight, float spacing)
{
    std::vector<Line> lines;
    if (items.empty())
        return lines;
    std::size_t start = 0;
    // Equality is allowed so that text ending in a newline gets one more, empty line: "a\n" gives
    // two lines.
    while (start <= items.size()) {
        float x = 0;
        float tallest = base;
        std::size_t i = start;
        std::size_t breakAt = 0; // 0: no break opportunity seen yet on this line
        bool ended = false;
        for (; i < items.size(); ++i) {
            Item const& item = items[i];
            if (item.cp == U'\n') {
                ended = true;
                break;
            }
            // Recorded before the overflow test, so a CJK character that does not fit can itself
            // start the next line.
            if (i > start && (IsCjk(item.cp) || IsCjk(items[i - 1].cp)))
                breakAt = i;
            float const advance = item.unitAdvance * SizeOf(item, base);
            // Spaces may run past the width, as they are trimmed below. Requiring i > start keeps
            // at least one item on each line, so the loop advances even when the box is narrower
            // than a glyph. The small tolerance absorbs float rounding.
            if (wrap && x + advance > width + 0.001f && i > start && !IsSpace(item.cp)) {
                // Without a break opportunity the word is cut at the item that overflowed.
                if (breakAt > start)
                    i = breakAt;
                break;
            }
            if (IsSpace(item.cp))
                breakAt = i + 1;
            x += advance;
        }
        std::size_t end = i;
        while (end > start && IsSpace(items[end - 1].cp))
            --end;
        // Summed again because x may include trimmed spaces or items that went back to the next
        // line.
        float w = 0;
        for (std::size_t k = start; k < end; ++k) {
            w += items[k].unitAdvance * SizeOf(items[k], base);
            // Starting from the base size means an empty line keeps its height and a smaller
            // override does not shrink the line.
            tallest = std::max(tallest, SizeOf(items[k], base));
        }
        std::size_t next = ended ? i + 1 : i;
        // A wrapped line does not start with the spaces it broke at.
        if (!ended)
            while (next < items.size() && IsSpace(items[next].cp))
                ++next;
        lines.push_back({ start, end, next, w, tallest * lineHeight * spacing });
        if (i >= items.size())
            break;
        start = next;
        if (start == items.size() && !ended)
            break;
    }
    return lines;
}

Vector2 Extent(std::vector<Line> const& lines)
{
    Vector2 extent;
    for (auto const& line : lines) {
        extent.X = std::max(extent.X, line.width);
        extent.Y += line.height;
    }
    return extent;
}

// With wrapping only the height decides, since BreakLines has already kept to the width except
// where a single glyph is wider than the box.
bool FitsIn(Vector2 extent, Vector2 box, bool wrap)
{
    return extent.Y <= box.Y + 0.001f && (wrap || extent.X <= box.X + 0.001f);
}

} // namespace

TextLayoutResult TextLayout::Build(std::vector<TextRun> const& runs, TextSettings const& settings, IFontMetrics& metrics)
{
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        auto const& run = runs[r];
        for (char32_t cp : run.Text) {
            // Dropped so that a CR LF pair breaks the line once.
            if (cp == U'\r')
                continue;
            GlyphMetrics const glyph = cp == U'\n' ? GlyphMetrics {} : metrics.Glyph(cp, run.Style);
            // The cap makes the run index fit its byte, and as it only lowers the index,
            // runs[item.run] stays in range.
            items.push_back(
                { cp, glyph.Advance, glyph.Face, static_cast<std::uint8_t>(std::min<std::size_t>(r, 255)), run.Size.value_or(0) });
        }
    }
    float const lineHeight = metrics.LineHeight();
    float const spacing = settings.LineSpacing;

    float size = settings.FontSize;
    std::vector<Line> lines;
    if (settings.BestFit) {
        // Largest whole size that fits; the smallest allowed one when none does.
        int lo = std::max(1, settings.MinSize), hi = std::max(lo, settings.MaxSize);
        int best = lo;
        lines = BreakLines(items, static_cast<float>(hi), settings.Extent.X, settings.Wrap, lineHeight, spacing);
        if (FitsIn(Extent(lines), settings.Extent, settings.Wrap)) {
            best = hi;
        } else {
            --hi;
            // Binary search, relying on smaller sizes fitting whenever a larger one does. For 10
            // to 40 with 25 the largest that fits: 40 fails, then 24 fits, 32, 28 and 26 fail, and
            // 25 fits.
            while (lo <= hi) {
                int const mid = (lo + hi) / 2;
                auto const trial = BreakLines(items, static_cast<float>(mid), settings.Extent.X, settings.Wrap, lineHeight, spacing);
                if (FitsIn(Extent(trial), settings.Extent, settings.Wrap)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // The trial lines were discarded, so break once more at the chosen size. If nothing
            // fitted, this is the minimum size and Fits comes out false.
            lines = BreakLines(items, static_cast<float>(best), settings.Extent.X, settings.Wrap, lineHeight, spacing);
        }
        size = static_cast<float>(best);
    } else {
        lines = BreakLines(items, size, settings.Extent.X, settings.Wrap, lineHeight, spacing);
    }

    TextLayoutResult result;
    result.FontSize = size;
    result.Preferred = Extent(lines);
    result.Fits = FitsIn(result.Preferred, settings.Extent, settings.Wrap);

    // The enum runs row by row, three to a row, so its order matters here: MiddleRight is 5,
    // giving a column of 2 (1.0) and a row of 1 (0.5).
    int const anchor = static_cast<int>(settings.Alignment);
    float const hAlign = (anchor % 3) * 0.5f;
    float const vAlign = (anchor / 3) * 0.5f;
    // Negative when the text is taller than the box: middle anchors then overflow equally above
    // and below, lower ones only above.
    float y = (settings.Extent.Y - result.Preferred.Y) * vAlign;
    result.Glyphs.reserve(items.size());
    for (auto const& line : lines) {
        float x = (settings.Extent.X - line.width) * hAlign;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item const& item = items[k];
            float const glyphSize = SizeOf(item, size);
            float const advance = item.unitAdvance * glyphSize;
            LaidGlyph glyph;
            glyph.X = x;
            // Lowers smaller glyphs to the bottom of the line. With line height 1.2 and spacing 1,
            // a size 20 glyph on a size 40 line starts 48 - 24 = 24 units down.
            glyph.Y = y + (line.height - glyphSize * lineHeight * spacing);
            glyph.Size = glyphSize;
            glyph.Advance = advance;
            glyph.LineHeight = glyphSize * lineHeight;
            glyph.Codepoint = item.cp;
            glyph.Face = item.face;
            if (auto const& tint = runs[item.run].Tint) {
                glyph.HasTint = true;
                glyph.Tint = *tint;
            }
            // Spaces produce no glyph but still move the pen.
            if (!IsSpace(item.cp))
                result.Glyphs.push_back(glyph);
            x += advance;
        }
        y += line.height;
    }
    return result;
}

} // namespace Platform::Ui
