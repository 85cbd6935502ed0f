// Tests of the catalogue's look-ups and its shipped values.
#include "collection/Dictionary.h"
#include "collection/HeroTraitTables.h"

#include <gtest/gtest.h>

using namespace UI;

TEST(Dictionary, ShipsOneEntryForEachRarity)
{
    Dictionary const dictionary = Dictionary::WithEditorDefaults();
    ASSERT_EQ(dictionary.CardDictionary.size(), 6u);
    EXPECT_EQ(dictionary.VersionOnBoarding, "0");
    for (int i = 0; i < 6; ++i) {
        auto const& entry = dictionary.CardDictionary[i];
        EXPECT_EQ(entry.Rare, HeroTraitTables::Rarities[i]);
        EXPECT_GT(entry.FurPrice, 0) << entry.Rare;
        EXPECT_LE(entry.MinReward, entry.MaxReward) << entry.Rare;
        if (i > 0) {
            EXPECT_GT(entry.FeedingPriceInFur, dictionary.CardDictionary[i - 1].FeedingPriceInFur) << entry.Rare;
        }
    }
}

TEST(Dictionary, AccessorsReadTheFirstEntryOfARarityAndDefaultWithoutOne)
{
    Dictionary dictionary;
    EXPECT_EQ(dictionary.GetCardModel("rare"), nullptr); // empty catalogue

    RareDictionary first;
    first.Rare = "rare";
    first.FeedingPriceInFur = 7;
    first.EssentialPrice = 11;
    first.EssentialCurrency = "UESS";
    first.FurPrice = 13;
    first.FurPriceSucrifice = 17;
    first.MinReward = 2;
    first.MaxReward = 5;
    first.CanSucrifice = true;
    RareDictionary second = first;
    second.FeedingPriceInFur = 99;
    second.CanSucrifice = false;
    dictionary.CardDictionary = {first, second};

    EXPECT_EQ(dictionary.GetCardModel("rare"), &dictionary.CardDictionary[0]);
    EXPECT_EQ(dictionary.GetFeedingPriceInFur("rare"), 7);
    EXPECT_EQ(dictionary.GetEssentialPriceForCreate("rare"), 11);
    EXPECT_EQ(dictionary.GetEssentialCurrencyForCreate("rare"), "UESS");
    EXPECT_EQ(dictionary.GetFurPriceForCreate("rare"), 13);
    EXPECT_EQ(dictionary.GetFurPriceSucrifice("rare"), 17);
    EXPECT_EQ(dictionary.GetMinReward("rare"), 2);
    EXPECT_EQ(dictionary.GetMaxReward("rare"), 5);
    EXPECT_TRUE(dictionary.CanSacrifice("rare"));

    for (std::string const word : {"Rare", "elven", ""}) {
        EXPECT_EQ(dictionary.GetCardModel(word), nullptr);
        EXPECT_EQ(dictionary.GetFeedingPriceInFur(word), 0);
        EXPECT_EQ(dictionary.GetEssentialPriceForCreate(word), 0);
        EXPECT_EQ(dictionary.GetEssentialCurrencyForCreate(word), "");
        EXPECT_EQ(dictionary.GetFurPriceForCreate(word), 0);
        EXPECT_EQ(dictionary.GetFurPriceSucrifice(word), 0);
        EXPECT_EQ(dictionary.GetMinReward(word), 0);
        EXPECT_EQ(dictionary.GetMaxReward(word), 0);
        EXPECT_FALSE(dictionary.CanSacrifice(word));
    }
}

TEST(Dictionary, IconsAreFoundByTheirNameWithDefaultsForUnknownNames)
{
    Dictionary dictionary;
    auto const wolf = Platform::Ui::Sprite::Named("icons/wolf");
    dictionary.Icons = {{"wolf", FilterState::Animal, wolf}, {"wolf", FilterState::Undead, {}}};
    ASSERT_NE(dictionary.GetIconBank("wolf"), nullptr);
    EXPECT_EQ(dictionary.GetIcon("wolf"), wolf);
    EXPECT_EQ(dictionary.GetRace("wolf"), FilterState::Animal);
    EXPECT_EQ(dictionary.GetIconBank("Wolf"), nullptr);
    EXPECT_FALSE(dictionary.GetIcon("Wolf").IsSet());
    EXPECT_EQ(dictionary.GetRace("Wolf"), FilterState::None);
}
