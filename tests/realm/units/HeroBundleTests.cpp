// Hero pictures from the packaged art set: the mapping file, painted cards, the kept bundle and the fallback.
#include "platform/engine/Resources.h"
#include "realm/assets/ArtMap.h"
#include "realm/assets/AssetBundle.h"
#include "realm/assets/HeroBundleBuilder.h"
#include "realm/assets/PngDecoder.h"
#include "realm/assets/PngEncoder.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace Realm;

namespace {

// Checks how hero pictures are made, from the mapping text through PNG coding to the finished
// bundle. ArtFolder writes a stand-alone art set in which each portrait has a colour computed from
// its path, so a test can tell from one pixel of a decoded card which portrait it came from. The
// bundle tests build with options from that folder or from a missing one, then compare pictures,
// log lines and cache files. Nothing but the last part of the mapping test needs the real art set.
std::uint32_t ColourOf(std::string const& path)
{
    std::uint32_t h = 2166136261u;
    // Each character changes the value that the next one is mixed into, so order counts as well as
    // content. The unsigned product wraps by design.
    for (unsigned char c : path)
        h = (h ^ c) * 16777619u;
    // Each channel ends between 0x40 and 0x7f: a byte of 0xff becomes 0x7f and 0x00 becomes 0x40.
    return (h & 0x7f7f7f) | 0x404040; // away from black and white so tints stay measurable
}

// Returns 0xRRGGBB and drops alpha. The point has to lie inside the image: on a card 60 wide, (30,
// 50) starts at byte (50 * 60 + 30) * 4 = 12120.
std::uint32_t Pixel(Assets::Image const& image, int x, int y)
{
    auto const* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// The largest difference in any one channel, not their sum: 0x405060 against 0x425860 differs by
// 2, 8 and 0, which gives 8.
int Distance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

// A fixture art folder: each mapped portrait a square of its own colour with a transparent
// border, as the packaged portraits are.
struct ArtFolder {
    std::filesystem::path root;
    Assets::ArtMap map;
    std::string mapText;

    ArtFolder()
    {
        // Two folders can live in one process, as in the cache test, so a count is added to the
        // process id.
        static std::atomic<int> counter { 0 };
        root = std::filesystem::temp_directory_path() / ("art-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        mapText = Assets::ArtMap::LoadShippedText();
        map = Assets::ArtMap::Parse(mapText);
        // The colour depends on the path alone, so heroes that share a portrait simply write the
        // same file again.
        for (auto const& [hero, path] : map.heroes) {
            // The border is 20 pixels at the left, the right and the top; the colour runs down to
            // the bottom edge.
            Assets::Image image(200, 200);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    if (x >= 20 && x < 180 && y >= 20)
                        image.Set(x, y, ColourOf(path));
            std::filesystem::create_directories((root / path).parent_path());
            auto bytes = Assets::PngEncoder::Encode(image, 1);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a build reads it.
            std::ofstream(root / path, std::ios::binary)
                .write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~ArtFolder() { std::filesystem::remove_all(root); }

    // Small cards keep the builds quick to compare. No cache prefix is set here; the cache test
    // adds its own.
    Assets::HeroBundleOptions Options() const
    {
        Assets::HeroBundleOptions options;
        options.artDir = root;
        options.artMapText = mapText;
        options.cardWidth = 60;
        options.cardHeight = 80;
        return options;
    }
};

std::map<std::string, Assets::Image> Decoded(std::vector<std::uint8_t> const& bundle)
{
    std::map<std::string, Assets::Image> images;
    // emplace keeps the first of two equal names, so a duplicate in the bundle shows up as a
    // smaller count.
    for (auto const& [name, png] : Assets::AssetBundle::Read(bundle))
        images.emplace(name, Assets::PngDecoder::Decode(png));
    return images;
}

} // namespace

TEST(ArtMap, NamesAPortraitOfTheRightRaceForEveryCatalogueHeroAndABackdropForEveryScene)
{
    auto map = Assets::ArtMap::Parse(Assets::ArtMap::LoadShippedText());
    for (auto const& hero : Rules::HeroNames()) {
        auto found = map.heroes.find(hero.name);
        ASSERT_NE(found, map.heroes.end()) << hero.name << " has no portrait";
        auto folders = Assets::ArtMap::PortraitFoldersOf(hero.race);
        ASSERT_FALSE(folders.empty()) << hero.race;
        // rfind with position 0 matches only at the start, so the portrait has to lie under one of
        // the race's folders, not merely mention it.
        bool inRaceFolder
            = std::any_of(folders.begin(), folders.end(), [&](std::string const& f) { return found->second.rfind(f, 0) == 0; });
        EXPECT_TRUE(inRaceFolder) << hero.name << " (" << hero.race << ") shows " << found->second;
    }
    // The loop has found every catalogue hero in the map; equal sizes then rule out extra entries.
    EXPECT_EQ(map.heroes.size(), Rules::HeroNames().size()) << "no portraits for names the catalogue does not have";
    for (char const* scene : { "MainMenu", "City", "Battle", "Altars" })
        EXPECT_EQ(map.scenes.count(scene), 1u) << scene;
    for (auto const& [scene, path] : map.scenes)
        EXPECT_EQ(path.rfind("story/", 0), 0u) << scene << ": backdrops are landscapes";
    EXPECT_EQ(map.mainMenuCards.size(), 3u);
    for (auto const& name : map.mainMenuCards)
        EXPECT_EQ(map.heroes.count(name), 1u) << name;

    std::filesystem::path installed = Assets::ArtMap::DefaultArtDir;
    // Skipping leaves the test at this point. The checks of the mapping itself have already run,
    // and only the existence of the files goes unchecked.
    if (!std::filesystem::is_directory(installed))
        GTEST_SKIP() << "the art set (wesnoth-1.16-data) is not installed; the mapped files were not checked";
    for (auto const& [hero, path] : map.heroes)
        EXPECT_TRUE(std::filesystem::is_regular_file(installed / path)) << hero << ": " << path;
    for (auto const& [scene, path] : map.scenes)
        EXPECT_TRUE(std::filesystem::is_regular_file(installed / path)) << scene << ": " << path;
}

TEST(ArtMap, RefusesTextThatIsNotAMapping)
{
    // In turn: no JSON at all, an array in place of an object, a missing "scenes" entry, and a
    // portrait that is a number instead of a path.
    for (char const* text : { "", "[]", "{\"heroes\": {}}", "{\"heroes\": {\"a\": 1}, \"scenes\": {}}" })
        EXPECT_THROW(Assets::ArtMap::Parse(text), std::runtime_error) << text;
}

TEST(PngDecoder, ReadsWhatTheEncoderWroteAndRefusesOtherBytes)
{
    Assets::Image image(3, 2);
    image.Set(0, 0, 0x123456);
    // The last pixel of the last row, half transparent, so a mistake in row length or alpha
    // handling would change it.
    image.Set(2, 1, 0xabcdef, 128);
    auto decoded = Assets::PngDecoder::Decode(Assets::PngEncoder::Encode(image));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.rgba, image.rgba);
    EXPECT_EQ(Assets::PngDecoder::Decode(Assets::PngEncoder::EncodeFiltered(image)).rgba, image.rgba) << "filtered, with alpha";
    Assets::Image opaque(5, 4);
    // The factors give each of the 20 pixels its own value: x = 1, y = 0 gives 7 * 0x10305 =
    // 0x071523. Neighbours differ, so a filter undone wrongly cannot go unnoticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            opaque.Set(x, y, static_cast<std::uint32_t>(0x10305 * (x * 7 + y * 13)) & 0xffffff);
    EXPECT_EQ(Assets::PngDecoder::Decode(Assets::PngEncoder::EncodeFiltered(opaque)).rgba, opaque.rgba) << "filtered, opaque";
    EXPECT_THROW(Assets::PngDecoder::Decode({ 1, 2, 3, 4 }), std::runtime_error);
}

TEST(HeroBundle, PaintsEveryCatalogueHeroFromItsMappedPortraitAndTellsLevelsApartByFrameNotFace)
{
    ArtFolder art;
    std::vector<std::string> log;
    auto bundle = Assets::HeroBundleBuilder::Build(art.Options(), [&](std::string const& line) { log.push_back(line); });
    EXPECT_TRUE(bundle.painted);
    // The message is evaluated only when the check fails, and then the log has a first line.
    EXPECT_TRUE(log.empty()) << log.front();
    auto images = Decoded(bundle.bytes);
    // One card for each hero, level and multiplier; the factor 2 stands for the plain and the
    // birth bonus multiplier.
    EXPECT_EQ(images.size(), Rules::HeroNames().size() * Rules::EvolutionLevels * 2);
    for (auto const& hero : Rules::HeroNames()) {
        std::uint32_t painted = ColourOf(art.map.heroes.at(hero.name));
        // Starts empty for each hero, so cards are compared within one hero and not between
        // heroes.
        std::vector<std::vector<std::uint8_t>> seen;
        for (int evo = 0; evo < Rules::EvolutionLevels; ++evo)
            for (double multiplier : { 1.0, Rules::BirthBonusMultiplier }) {
                auto name = Assets::AssetBundle::IconName(hero.name, evo, multiplier);
                ASSERT_EQ(images.count(name), 1u) << name;
                auto const& card = images.at(name);
                EXPECT_EQ(card.width, 60);
                // The plain card may be off by 2 in a channel, the bonus card by 40.
                EXPECT_EQ(card.height, 80);
                // The portrait's colour fills the card's middle; a golden tint shifts it only a little.
                EXPECT_LE(Distance(Pixel(card, 30, 50), painted), multiplier > 1 ? 40 : 2) << name;
                // Compared with level 0 of the same multiplier, because the tint changes the face
                // between multipliers.
                EXPECT_EQ(Pixel(card, 30, 50), Pixel(images.at(Assets::AssetBundle::IconName(hero.name, 0, multiplier)), 30, 50))
                    << name << ": the same face at every level";
                // Whole pictures are compared here, so the difference between levels has to lie
                // outside the sampled point.
                for (auto const& other : seen)
                    EXPECT_NE(other, card.rgba) << name << " looks like another level or multiplier";
                seen.push_back(card.rgba);
            }
    }
}

TEST(HeroBundle, FallsBackToProceduralPortraitsAndSaysSoOnceWithoutTheArtSet)
{
    Assets::HeroBundleOptions options;
    // A path that is not there stands for a machine without the art set.
    options.artDir = std::filesystem::temp_directory_path() / "no-such-art-set";
    options.artMapText = Assets::ArtMap::LoadShippedText();
    options.fallbackSize = 16;
    std::vector<std::string> log;
    auto bundle = Assets::HeroBundleBuilder::Build(options, [&](std::string const& line) { log.push_back(line); });
    EXPECT_FALSE(bundle.painted);
    // One line for the whole bundle, not one for each hero that went without a portrait.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("procedural"), std::string::npos) << log[0];
    // Byte for byte the procedural bundle at the fallback size, so nothing else may slip into it.
    EXPECT_EQ(bundle.bytes, Assets::AssetBundle::BuildHeroBundle(16));
}

TEST(HeroBundle, AHeroWhosePortraitIsMissingGetsAProceduralOneAndTheOthersStayPainted)
{
    ArtFolder art;
    std::string lost = Rules::HeroNames()[3].name;
    // Only this file goes; the mapping still names it, so the build meets a missing portrait and
    // not a missing entry.
    std::filesystem::remove(art.root / art.map.heroes.at(lost));
    auto options = art.Options();
    // A size unlike the 60 pixels of a painted card, so the width alone tells below which kind a
    // picture is.
    options.fallbackSize = 16;
    std::vector<std::string> log;
    auto images = Decoded(Assets::HeroBundleBuilder::Build(options, [&](std::string const& line) { log.push_back(line); }).bytes);
    ASSERT_EQ(log.size(), 1u);
    // The line has to name the missing path, so that whoever reads the log can find the file.
    EXPECT_NE(log[0].find(art.map.heroes.at(lost)), std::string::npos) << log[0];
    EXPECT_EQ(images.at(Assets::AssetBundle::IconName(lost, 0, 1)).width, 16);
    EXPECT_EQ(images.at(Assets::AssetBundle::IconName(Rules::HeroNames()[0].name, 0, 1)).width, 60);
}

TEST(HeroBundle, IsKeptBesideTheDatabaseAndBuiltAgainWhenTheMappingChanges)
{
    ArtFolder art;
    auto options = art.Options();
    // Inside the fixture folder, so the kept bundles are deleted together with the art.
    options.cachePrefix = (art.root / "realm.db").string();
    auto quiet = [](std::string const&) {};
    auto first = Assets::HeroBundleBuilder::Build(options, quiet);
    EXPECT_FALSE(first.fromDisk);
    // The cache key is part of the file name, so a bundle built from other input is not found
    // under this name.
    EXPECT_TRUE(std::filesystem::exists(options.cachePrefix + ".heroes-" + Assets::HeroBundleBuilder::CacheKey(options) + ".bundle"));

    // The kept file is served as is, even after the art is gone.
    std::filesystem::remove_all(art.root / "portraits");
    auto second = Assets::HeroBundleBuilder::Build(options, quiet);
    EXPECT_TRUE(second.fromDisk);
    EXPECT_EQ(second.bytes, first.bytes);

    auto changed = options;
    // A blank at the end leaves the mapping's meaning alone but changes its text, and the key
    // follows the text. The keys are compared before artDir changes too, so the text is the only
    // difference.
    changed.artMapText += " ";
    EXPECT_NE(Assets::HeroBundleBuilder::CacheKey(changed), Assets::HeroBundleBuilder::CacheKey(options));
    ArtFolder fresh; // the art again, for the new key's build
    changed.artDir = fresh.root;
    // The prefix is still the first folder's, so this build looks beside the earlier bundle, finds
    // none for its key and paints again.
    EXPECT_FALSE(Assets::HeroBundleBuilder::Build(changed, quiet).fromDisk);
    // Just one bundle stays under a prefix: the old key's file is gone and the new key's file is
    // there.
    EXPECT_FALSE(std::filesystem::exists(options.cachePrefix + ".heroes-" + Assets::HeroBundleBuilder::CacheKey(options) + ".bundle"))
        << "the earlier bundle is removed";
    EXPECT_TRUE(std::filesystem::exists(options.cachePrefix + ".heroes-" + Assets::HeroBundleBuilder::CacheKey(changed) + ".bundle"));
}
