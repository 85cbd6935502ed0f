// Tests of the bounded rules look-ups: a rarity the catalogue lacks, an evolution level or a level
// beyond its table, and the feed value's two forms.
#include "collection/CatalogueRules.h"

#include <gtest/gtest.h>

using UI::CatalogueRules;
using UI::Dictionary;

namespace {

Dictionary Catalogue()
{
    Dictionary dic = Dictionary::WithEditorDefaults();
    auto& rare = *const_cast<UI::RareDictionary*>(dic.GetCardModel("rare"));
    rare.Evolve = { { { 100, 300, 600 }, { 5, 7, 9 } }, { { 1000, 2000 }, { 50 } } };
    return dic;
}

} // namespace

TEST(CatalogueRules, LookUpsInsideTheTablesReadTheirEntries)
{
    auto const dic = Catalogue();
    EXPECT_EQ(CatalogueRules::MaxXP(dic, "rare", 2, 0), 600);
    EXPECT_EQ(CatalogueRules::LevelUpPrice(dic, "rare", 1, 0), 7);
    EXPECT_EQ(CatalogueRules::MaxLevel(dic, "rare", 0), 3);
    EXPECT_EQ(CatalogueRules::MaxLevel(dic, "rare", 1), 2);
    EXPECT_EQ(CatalogueRules::MaxXP(dic, "rare", 1, 1), 2000);
}

TEST(CatalogueRules, AHeroOutsideTheTablesHasNoValueInsteadOfAReadPastTheEnd)
{
    auto const dic = Catalogue();
    struct Case {
        char const* rare;
        int level;
        int evo;
    };
    Case const cases[] = {
        { "ancient", 0, 0 }, { "Rare", 0, 0 }, { "rare", 0, 2 }, { "rare", 0, -1 }, { "rare", 3, 0 }, { "rare", -1, 0 },
        { "ordinary", 0, 0 }, // listed, but its tables were never filled
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.rare) + " " + std::to_string(c.level) + " " + std::to_string(c.evo));
        EXPECT_EQ(CatalogueRules::MaxXP(dic, c.rare, c.level, c.evo), std::nullopt);
        EXPECT_EQ(CatalogueRules::LevelUpPrice(dic, c.rare, c.level, c.evo), std::nullopt);
    }
    EXPECT_EQ(CatalogueRules::MaxLevel(dic, "ancient", 0), std::nullopt);
    EXPECT_EQ(CatalogueRules::MaxLevel(dic, "rare", 5), std::nullopt);
    // A price table shorter than the thresholds ends where it ends.
    EXPECT_EQ(CatalogueRules::MaxXP(dic, "rare", 1, 1), 2000);
    EXPECT_EQ(CatalogueRules::LevelUpPrice(dic, "rare", 1, 1), std::nullopt);
}

TEST(CatalogueRules, TheFeedValueIsATenthExactlyOrAThousandthOfTheLastThreshold)
{
    auto dic = Catalogue();
    auto& rare = *const_cast<UI::RareDictionary*>(dic.GetCardModel("rare"));
    rare.Evolve[0].XP.back() = 12000;
    using Data::Decimal;
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(1234), 5, "rare", 0), 123);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal::Parse("0.3"), 1, "rare", 0), 0);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal::Parse("30"), 1, "rare", 0), 3);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(0), 1, "rare", 0), 12);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(0), 1, "rare", 1), 2);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(0), 1, "rare", 2), std::nullopt);
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(0), 1, "ancient", 0), std::nullopt);
    // Beyond the tables only the zero-experience form needs them.
    EXPECT_EQ(CatalogueRules::FeedValue(dic, Decimal(500), 1, "ancient", 9), 50);
}
