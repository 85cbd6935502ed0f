// Rich-text runs and text layout: wrapping, alignment and the best-fit size choice.
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace Platform::Ui;

namespace {

// Every glyph is half the font size wide, lines are the font size high: easy arithmetic.
class FixedMetrics final : public IFontMetrics {
public:
    // The advance is a fraction of the font size, so size 10 gives 5 units. Code points from
    // 0x4E00 up get a non-zero second value, which sets the Chinese characters in the wrapping
    // test apart from Latin letters.
    GlyphMetrics Glyph(char32_t c, FontStyle) override { return { 0.5f, static_cast<std::uint8_t>(c >= 0x4E00 ? 4 : 0) }; }
    float LineHeight() const override { return 1; }
    float Ascent() const override { return 0.8f; }
};

TextLayoutResult Layout(std::string_view text, TextSettings settings, bool rich = false)
{
    FixedMetrics metrics;
    return TextLayout::Build(RichText::Parse(text, rich), settings, metrics);
}

// Records a top whenever a glyph's Y differs from the one before it. A line without glyphs leaves
// no entry and shows only as a gap between its neighbours.
std::vector<float> LineTops(TextLayoutResult const& result)
{
    std::vector<float> tops;
    for (auto const& g : result.Glyphs)
        if (tops.empty() || tops.back() != g.Y)
            tops.push_back(g.Y);
    return tops;
}

} // namespace

TEST(RichText, ReadsTheFourTagsAndKeepsAnythingElseAsText)
{
    auto runs = RichText::Parse("a<b>b<i>c</i></b><color=#FF000080>d</color><size=20>e</size><u>f</u><color=red>g", true);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].Text, U"a");
    EXPECT_EQ(runs[1].Style, FontStyle::Bold);
    EXPECT_EQ(runs[2].Style, FontStyle::BoldItalic);
    ASSERT_TRUE(runs[3].Tint.has_value());
    EXPECT_EQ(runs[3].Tint->R8(), 255);
    // The fourth pair of hex digits is alpha: 0x80 is 128.
    EXPECT_EQ(runs[3].Tint->A8(), 128);
    EXPECT_EQ(runs[4].Size, 20.f);
    // An unknown tag and a colour that is not in hex form stay in the text, and together they make
    // one run.
    EXPECT_EQ(runs[5].Text, U"<u>f</u><color=red>g");
    EXPECT_EQ(runs[5].Style, FontStyle::Normal);
}

TEST(RichText, PlainTextKeepsTags)
{
    auto runs = RichText::Parse("<b>x</b>", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Text, U"<b>x</b>");
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWordsAndCjkAnywhere)
{
    TextSettings s;
    s.FontSize = 10; // 5 units a glyph, 10 a line
    s.Extent = { 40, 100 };
    // 40 units hold 8 glyphs. "aaaa bbbb" needs 9, so each word gets its own line.
    EXPECT_EQ(LineTops(Layout("aaaa bbbb cccc", s)), (std::vector<float> { 0, 10, 20 }));
    // Without a space the 15 letters split as 8 and 7.
    EXPECT_EQ(LineTops(Layout("aaaaaaaaaaaaaaa", s)), (std::vector<float> { 0, 10 }));
    EXPECT_EQ(LineTops(Layout("你好你好你好你好你好你好", s)), (std::vector<float> { 0, 10 }));
    // The empty line still takes its 10 units, so "cd" starts at 20.
    EXPECT_EQ(LineTops(Layout("ab\n\ncd", s)), (std::vector<float> { 0, 20 }));
    s.Wrap = false;
    auto const unwrapped = Layout("aaaa bbbb cccc", s);
    EXPECT_EQ(LineTops(unwrapped), (std::vector<float> { 0 }));
    // 14 glyphs need 70 units and the rectangle is 40 wide.
    EXPECT_FALSE(unwrapped.Fits);
}

TEST(TextLayout, AlignsLinesInTheRectangle)
{
    TextSettings s;
    s.FontSize = 10;
    s.Extent = { 100, 50 };
    s.Alignment = TextAnchor::MiddleCenter;
    auto const centred = Layout("ab", s);
    ASSERT_EQ(centred.Glyphs.size(), 2u);
    // The text is 10 × 10 units: (100 - 10) / 2 = 45 across and (50 - 10) / 2 = 20 down.
    EXPECT_FLOAT_EQ(centred.Glyphs[0].X, 45);
    EXPECT_FLOAT_EQ(centred.Glyphs[0].Y, 20);
    s.Alignment = TextAnchor::LowerRight;
    auto const corner = Layout("ab", s);
    // The whole slack goes before the text: 100 - 10 = 90 and 50 - 10 = 40.
    EXPECT_FLOAT_EQ(corner.Glyphs[0].X, 90);
    EXPECT_FLOAT_EQ(corner.Glyphs[0].Y, 40);
}

TEST(TextLayout, BestFitPicksTheLargestWholeSizeThatFits)
{
    TextSettings s;
    s.BestFit = true;
    s.MinSize = 4;
    s.MaxSize = 107;
    s.Extent = { 100, 100 };
    // "ab": two glyphs, one line; size 100 fits (width 100, height 100), 101 would not.
    EXPECT_EQ(Layout("ab", s).FontSize, 100);
    // Short enough for the maximum.
    s.Extent = { 1000, 1000 };
    EXPECT_EQ(Layout("ab", s).FontSize, 107);
    // Never below the minimum, even when nothing fits.
    s.Extent = { 10, 1 };
    auto const tiny = Layout("a long text that cannot fit", s);
    EXPECT_EQ(tiny.FontSize, 4);
    EXPECT_FALSE(tiny.Fits);
}

TEST(TextLayout, SizeTagsChangeGlyphSizeAndLineHeight)
{
    TextSettings s;
    s.FontSize = 10;
    s.Extent = { 500, 100 };
    auto const result = Layout("a<size=30>b</size>", s, true);
    ASSERT_EQ(result.Glyphs.size(), 2u);
    EXPECT_EQ(result.Glyphs[1].Size, 30);
    // The tallest glyph sets the line's height, so the 30 of "b" wins over the 10 of "a".
    EXPECT_FLOAT_EQ(result.Preferred.Y, 30);
    // "a" keeps its own size and advances by 5.
    EXPECT_FLOAT_EQ(result.Glyphs[1].X, 5);
}
