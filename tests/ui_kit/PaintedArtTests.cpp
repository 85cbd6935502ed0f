// PaintedArt: backdrop and portrait sprites read through the image files when the art set is there, procedural otherwise.
#include "platform/engine/Resources.h"
#include "platform/ui/SpriteLibrary.h"
#include "ui_kit/PaintedArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

using namespace Runeholm::UiKit;
using Platform::Ui::Bitmap;
using Platform::Ui::Sprite;
using Platform::Ui::SpriteLibrary;

namespace {

// Answers every file under the art folder with a 7 x 5 white picture and notes what was asked.
class FakeImageFiles final : public Platform::Ui::IImageFiles {
public:
    // The arguments of one Load call that the tests compare; the last parameter is not kept.
    struct Request {
        std::filesystem::path path;
        int maxWidth;
    };
    std::vector<Request> requests;

    // Guards requests, because pictures decoded ahead are loaded on worker threads.
    std::mutex mutex;

    std::optional<Bitmap> Load(std::filesystem::path const& path, int maxWidth, int) override
    {
        std::lock_guard lock(mutex);
        // Noted before the check for a missing file, so failed reads are counted as well.
        requests.push_back({ path, maxWidth });
        if (path.filename() == "missing.png")
            return std::nullopt;
        // The odd size marks a picture as coming from a file. Its 7 * 5 * 4 = 140 bytes are all
        // 255, opaque white, so any dimming applied later shows in the values.
        Bitmap bitmap;
        bitmap.Width = 7;
        bitmap.Height = 5;
        bitmap.Pixels.assign(7 * 5 * 4, 255);
        return bitmap;
    }
};

// Loads the mapping from the program's resources, so the tests follow its entries instead of
// repeating them.
std::string Mapping()
{
    return *Platform::Engine::Resources::LoadText("Art/ArtMap");
}

// What Install sets up is static and outlives a test, so it is taken down after each one;
// otherwise the next test would start with painted pictures.
struct PaintedArtTest : ::testing::Test {
    void TearDown() override { PaintedArt::Uninstall(); }
};

} // namespace

TEST_F(PaintedArtTest, BackdropsAndPortraitsComeFromTheMappedFilesWhenFirstDrawn)
{
    FakeImageFiles files;
    auto const dir = std::filesystem::temp_directory_path();
    ASSERT_TRUE(PaintedArt::Install(files, dir, Mapping()));
    EXPECT_TRUE(files.requests.empty()) << "nothing is decoded before it is drawn";
    auto mapping = PaintedArt::Parse(Mapping());

    // Find is what triggers the read: the request list was empty before it and holds one entry
    // after it.
    auto const* menu = SpriteLibrary::Instance().Find(Sprite::Named("scene_menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Width, 7);
    // The file's bytes are all 255, so a smaller first byte can only come from dimming. Byte 3 is
    // the first pixel's alpha.
    EXPECT_LT(menu->Pixels[0], 255) << "painted backdrops are dimmed under the scene";
    EXPECT_EQ(menu->Pixels[3], 255) << "but stay opaque";
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].path, dir / mapping.scenes.at("MainMenu"));

    ASSERT_EQ(PaintedArt::MainMenuHeroes().size(), 3u);
    auto const hero = PaintedArt::MainMenuHeroes()[0];
    auto const* portrait = SpriteLibrary::Instance().Find(Sprite::Named(PaintedArt::PortraitSprite(hero)));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->Pixels[0], 255) << "portraits keep their colours";
    // The newest request belongs to the portrait, the first one to the backdrop.
    EXPECT_EQ(files.requests.back().path, dir / mapping.heroes.at(hero));
    EXPECT_LT(files.requests.back().maxWidth, files.requests[0].maxWidth) << "portraits are decoded at card size";

    // A second lookup of the same name must be answered without the files: the count stays at 2,
    // one backdrop and one portrait.
    SpriteLibrary::Instance().Find(Sprite::Named("scene_menu"));
    EXPECT_EQ(files.requests.size(), 2u) << "each picture is read once";
    // A portrait name outside the mapping gives null, not a substitute picture.
    EXPECT_EQ(SpriteLibrary::Instance().Find(Sprite::Named("portrait_nobody")), nullptr);

    auto names = PaintedArt::SpriteNames();
    for (char const* scene : { "scene_menu", "scene_city", "scene_battle", "scene_altar" })
        EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene;
    // The four scenes plus one portrait for each mapped hero.
    EXPECT_EQ(names.size(), 4 + mapping.heroes.size());
}

TEST_F(PaintedArtTest, WithoutTheArtSetEverySpriteKeepsItsProceduralPicture)
{
    auto const* procedural = SpriteLibrary::Instance().Find(Sprite::Named("scene_city"));
    ASSERT_NE(procedural, nullptr);
    // Kept as a number, to compare with what Find returns after Install and Uninstall.
    int const width = procedural->Width;
    // If the procedural picture were also 7 wide, the checks below could not tell the two apart.
    ASSERT_NE(width, 7);

    FakeImageFiles files;
    // A folder that does not exist makes Install return false and leaves nothing installed.
    EXPECT_FALSE(PaintedArt::Install(files, std::filesystem::temp_directory_path() / "no-such-art-set", Mapping()));
    EXPECT_FALSE(PaintedArt::Installed());
    EXPECT_TRUE(PaintedArt::MainMenuHeroes().empty());
    EXPECT_TRUE(PaintedArt::SpriteNames().empty());
    EXPECT_EQ(SpriteLibrary::Instance().Find(Sprite::Named("scene_city"))->Width, width);

    // Installed, then gone again: the procedural picture comes back.
    ASSERT_TRUE(PaintedArt::Install(files, std::filesystem::temp_directory_path(), Mapping()));
    EXPECT_EQ(SpriteLibrary::Instance().Find(Sprite::Named("scene_city"))->Width, 7);
    PaintedArt::Uninstall();
    EXPECT_EQ(SpriteLibrary::Instance().Find(Sprite::Named("scene_city"))->Width, width);
    // Only the lookup made while the art was installed reached the files; the refused Install and
    // the procedural lookups asked for none.
    EXPECT_EQ(files.requests.size(), 1u);
}

TEST_F(PaintedArtTest, AMissingFileLeavesTheProceduralPicture)
{
    FakeImageFiles files;
    // A mapping of its own, because the fake refuses a file by its name alone, missing.png,
    // whatever folder it is in.
    std::string mapping = R"({"heroes": {}, "scenes": {"City": "story/missing.png"}})";
    ASSERT_TRUE(PaintedArt::Install(files, std::filesystem::temp_directory_path(), mapping));
    auto const* city = SpriteLibrary::Instance().Find(Sprite::Named("scene_city"));
    ASSERT_NE(city, nullptr);
    // The failed read is not passed on as null: Find still returns a picture, and its width shows
    // that it is not the fake's.
    EXPECT_NE(city->Width, 7);
    // This is valid JSON but an array where an object is needed. A malformed mapping throws,
    // unlike an absent folder, for which Install returns false.
    EXPECT_THROW(PaintedArt::Install(files, std::filesystem::temp_directory_path(), "[]"), std::runtime_error);
}

TEST_F(PaintedArtTest, TheMainMenusPicturesCanBeDecodedAheadAndAreThenNotReadAgain)
{
    FakeImageFiles files;
    // The last argument asks for the main menu's pictures to be decoded ahead, on worker threads,
    // instead of at the first Find.
    ASSERT_TRUE(PaintedArt::Install(files, std::filesystem::temp_directory_path(), Mapping(), true));
    auto sprites = PaintedArt::MainMenuSprites();
    // The count matches one backdrop and the three main menu heroes.
    ASSERT_EQ(sprites.size(), 4u);
    for (auto const& name : sprites)
        ASSERT_NE(SpriteLibrary::Instance().Find(Sprite::Named(name)), nullptr) << name;
    // The workers append to the list, so it is read under the same lock.
    std::lock_guard lock(files.mutex);
    // Had a Find read its picture again instead of using the decoded one, the count would be above
    // 4.
    EXPECT_EQ(files.requests.size(), 4u) << "one read each, on the workers";
}
