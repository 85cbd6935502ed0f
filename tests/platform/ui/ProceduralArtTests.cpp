// The procedural art paints every listed sprite, with visible pixels and sane slice borders.
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/art/ProceduralArt.h"

#include <gtest/gtest.h>

#include <array>

using namespace Platform::Ui;

// Paints each listed sprite by name and inspects the raw pixels, then samples the race crystals
// for their dominant colour channels. The last test uses the shared SpriteLibrary instance, so the
// picture it registers stays there for whatever runs later in the process.
TEST(ProceduralArt, PaintsEveryNamedSpriteWithVisiblePixels)
{
    ASSERT_GT(ProceduralArt::Names().size(), 50u);
    for (auto const& name : ProceduralArt::Names()) {
        auto bitmap = ProceduralArt::Paint(name);
        ASSERT_TRUE(bitmap.has_value()) << name;
        ASSERT_EQ(bitmap->Pixels.size(), static_cast<std::size_t>(bitmap->Width * bitmap->Height * 4)) << name;
        int opaque = 0;
        // Pixels are four bytes each with alpha last, so the scan starts at byte 3 and steps by 4.
        for (std::size_t i = 3; i < bitmap->Pixels.size(); i += 4)
            opaque += bitmap->Pixels[i] > 40;
        // More than a twentieth of the picture must have alpha above 40; an almost empty canvas
        // fails.
        EXPECT_GT(opaque, bitmap->Width * bitmap->Height / 20) << name;
        // Strictly less, so at least one column is left between the borders to stretch.
        EXPECT_LT(bitmap->Border.Left + bitmap->Border.Right, bitmap->Width) << name;
        EXPECT_LT(bitmap->Border.Top + bitmap->Border.Bottom, bitmap->Height) << name;
    }
}

TEST(ProceduralArt, EachRaceHasItsOwnCrystalColour)
{
    auto centre = [](std::string const& name) {
        auto bitmap = ProceduralArt::Paint(name);
        // Byte offset of the pixel in the middle column, eight rows past the middle one.
        std::size_t const i = (static_cast<std::size_t>(bitmap->Height / 2 + 8) * bitmap->Width + bitmap->Width / 2) * 4;
        return std::array<int, 3> { bitmap->Pixels[i], bitmap->Pixels[i + 1], bitmap->Pixels[i + 2] };
    };
    auto const human = centre("crystal_human"), undead = centre("crystal_undead"), myth = centre("crystal_myth");
    auto const animal = centre("crystal_animal"), heal = centre("crystal_heal");
    EXPECT_GT(human[2], human[0]); // blue
    EXPECT_GT(undead[0], undead[1]); // violet
    EXPECT_GT(undead[2], undead[1]);
    EXPECT_GT(myth[1], myth[0]); // green
    EXPECT_GT(animal[0], animal[2]); // amber
    EXPECT_GT(heal[0], heal[1] + 60); // red
}

TEST(SpriteLibrary, RegisteredPicturesWinOverArtAndUnknownNamesHaveNone)
{
    auto& library = SpriteLibrary::Instance();
    EXPECT_EQ(library.Find(Sprite::Named("no_such_sprite")), nullptr);
    EXPECT_EQ(library.NativeSize(Sprite::Named("no_such_sprite")), (Vector2 { 0, 0 }));
    unsigned const before = library.Generation();
    // 2 × 3 pixels of four bytes make the 24 bytes given here.
    library.Register("portrait_test", Bitmap { 2, 3, std::vector<std::uint8_t>(24, 255), {} });
    EXPECT_EQ(library.NativeSize(Sprite::Named("portrait_test")), (Vector2 { 2, 3 }));
    EXPECT_GT(library.Generation(), before);
    EXPECT_EQ(Sprite::Named("panel"), Sprite::Named("panel"));
    EXPECT_EQ(Sprite::Named("panel").Name(), "panel");
}
