// The font set: DejaVu Sans first, the CJK face for what it lacks, styles with their own faces.
#include "platform/sdl/FontLibrary.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Platform::Sdl;
using Platform::Ui::FontStyle;

TEST(FontLibrary, LatinAndCyrillicComeFromThePrimaryFaceAndChineseFromTheFallback)
{
    auto& fonts = FontLibrary::Shared();
    EXPECT_EQ(fonts.Glyph(U'A', FontStyle::Normal).Face, 0);
    EXPECT_EQ(fonts.Glyph(U'Ж', FontStyle::Normal).Face, 0);
    EXPECT_EQ(fonts.Glyph(U'Ж', FontStyle::Bold).Face, 1);
    auto const han = fonts.Glyph(U'你', FontStyle::Normal);
    EXPECT_GE(han.Face, 4);
    EXPECT_GT(han.Advance, 0.5f);
    // A bold Chinese glyph comes from the fallback's bold variant, not the regular one.
    EXPECT_EQ(fonts.Glyph(U'你', FontStyle::Bold).Face, han.Face + 1);
    EXPECT_GT(fonts.LineHeight(), fonts.Ascent());
}

TEST(FontLibrary, RendersGlyphsOfEveryFaceAtThePixelSizeAsked)
{
    auto& fonts = FontLibrary::Shared();
    for (char32_t c : { U'R', U'ё', U'界' }) {
        auto const metrics = fonts.Glyph(c, FontStyle::Normal);
        auto rendered = fonts.Render(metrics.Face, c, 40);
        ASSERT_NE(rendered.Surface, nullptr);
        EXPECT_GE(rendered.Surface->h, 40);
        EXPECT_LE(rendered.Surface->h, 60);
        EXPECT_GT(rendered.Surface->w, 10);
        SDL_FreeSurface(rendered.Surface);
    }
}
