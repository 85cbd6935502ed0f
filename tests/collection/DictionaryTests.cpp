// Tests of the catalogue's look-ups and its shipped values.
#include "collection/Dictionary.h"
#include "collection/HeroTraitTables.h"

#include <gtest/gtest.h>

#include <limits>

using namespace UI;

// Checks the hero catalogue in three ways: the values it ships with, its look-ups by rarity or
// icon name, and the merge of server rules into it. Look-ups return the first entry whose name
// matches exactly and fall back to a neutral default without one. SetNewInfo uses the same first
// match, changes only the entries that the server names, and converts decimals to 32-bit integers
// on the way.
TEST(Dictionary, ShipsOneEntryForEachRarity)
{
    Dictionary const dictionary = Dictionary::WithEditorDefaults();
    // An assertion that stops the test, because the loop below indexes six entries.
    ASSERT_EQ(dictionary.CardDictionary.size(), 6u);
    EXPECT_EQ(dictionary.VersionOnBoarding, "0");
    for (int i = 0; i < 6; ++i) {
        auto const& entry = dictionary.CardDictionary[i];
        // Compared by index, so the catalogue and the rarity table must keep the same order.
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
    // The duplicate differs in price and flag, so a look-up that took the last match would return
    // 99 and false instead of 7 and true.
    second.FeedingPriceInFur = 99;
    second.CanSucrifice = false;
    dictionary.CardDictionary = { first, second };

    // Compares addresses: the look-up hands out a pointer into the vector, which a later growth of
    // CardDictionary can leave dangling.
    EXPECT_EQ(dictionary.GetCardModel("rare"), &dictionary.CardDictionary[0]);
    EXPECT_EQ(dictionary.GetFeedingPriceInFur("rare"), 7);
    EXPECT_EQ(dictionary.GetEssentialPriceForCreate("rare"), 11);
    EXPECT_EQ(dictionary.GetEssentialCurrencyForCreate("rare"), "UESS");
    EXPECT_EQ(dictionary.GetFurPriceForCreate("rare"), 13);
    EXPECT_EQ(dictionary.GetFurPriceSucrifice("rare"), 17);
    EXPECT_EQ(dictionary.GetMinReward("rare"), 2);
    EXPECT_EQ(dictionary.GetMaxReward("rare"), 5);
    EXPECT_TRUE(dictionary.CanSacrifice("rare"));

    // Matching is case-sensitive, so "Rare" counts as unknown. A price of 0 can therefore also
    // mean that there is no entry; only GetCardModel tells the two apart.
    for (std::string const word : { "Rare", "elven", "" }) {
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
    // Two icons share a name; the first one decides both the sprite and the race, hence Animal and
    // not Undead.
    dictionary.Icons = { { "wolf", FilterState::Animal, wolf }, { "wolf", FilterState::Undead, {} } };
    ASSERT_NE(dictionary.GetIconBank("wolf"), nullptr);
    EXPECT_EQ(dictionary.GetIcon("wolf"), wolf);
    EXPECT_EQ(dictionary.GetRace("wolf"), FilterState::Animal);
    EXPECT_EQ(dictionary.GetIconBank("Wolf"), nullptr);
    EXPECT_FALSE(dictionary.GetIcon("Wolf").IsSet());
    EXPECT_EQ(dictionary.GetRace("Wolf"), FilterState::None);
}

TEST(Dictionary, ServerRulesCompleteTheFirstEntryOfEachNamedRarity)
{
    using Data::Decimal;
    Dictionary dictionary = Dictionary::WithEditorDefaults();
    // Copied by value, since the push_back below may move the entries and invalidate the pointer.
    RareDictionary second = *dictionary.GetCardModel("rare");
    second.FeedingPriceInFur = 4242;
    dictionary.CardDictionary.push_back(second); // a second "rare" stays as it was
    RareDictionary const epicBefore = *dictionary.GetCardModel("epic");

    Data::Models::HeroRarityModel rare;
    rare.Name = "rare";
    // One row for each evolution, each pair holding the experience threshold and then the level-up
    // price. Conversion cuts towards zero: 10.9 becomes 10, 7.5 becomes 7, and -2.7 becomes -2,
    // where rounding down would give -3.
    rare.RequirementsByEvo = {
        { { Decimal::Parse("10.9"), Decimal::Parse("5") }, { Decimal::Parse("30"), Decimal::Parse("7.5") } },
        { { Decimal::Parse("100"), Decimal::Parse("-2.7") } },
    };
    rare.FeedingPriceInFur = Decimal::Parse("12.99");
    rare.EvoPriceInFur = Decimal::Parse("99999999999");
    rare.CreationOnAltarCost = Data::Models::CreationOnAltarCostModel { Decimal::Parse("3.5"), "UESS", Decimal::Parse("250") };
    // No sacrifice rule: the sacrifice fields keep their shipped values.
    Data::Models::HeroRarityModel unknown;
    // Placed between two known rarities, so the checks on "legendary" also show that an unknown
    // name does not end the merge.
    unknown.Name = "elven";
    Data::Models::HeroRarityModel legendary;
    legendary.Name = "legendary";
    legendary.SacrificeInfo = Data::Models::SacrificeInfoModel { "RESS", Decimal::Parse("70.1"), 4, 9 };

    // A copy, because the merge writes into the entry itself and a reference would show the new
    // values.
    RareDictionary const rareBefore = *dictionary.GetCardModel("rare");
    dictionary.SetNewInfo({ rare, unknown, legendary });

    auto const& filled = *dictionary.GetCardModel("rare");
    ASSERT_EQ(filled.Evolve.size(), 2u);
    EXPECT_EQ(filled.Evolve[0].XP, (std::vector<std::int32_t> { 10, 30 }));
    EXPECT_EQ(filled.Evolve[0].LevelUpPrice, (std::vector<std::int32_t> { 5, 7 }));
    EXPECT_EQ(filled.Evolve[1].XP, (std::vector<std::int32_t> { 100 }));
    EXPECT_EQ(filled.Evolve[1].LevelUpPrice, (std::vector<std::int32_t> { -2 }));
    EXPECT_EQ(filled.FeedingPriceInFur, 12);
    // 99999999999 does not fit into 32 bits and is held at the maximum, 2147483647, instead of
    // wrapping round.
    EXPECT_EQ(filled.EvoPriceInFur, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(filled.CanCreate);
    EXPECT_EQ(filled.EssentialPrice, 3);
    EXPECT_EQ(filled.EssentialCurrency, "UESS");
    EXPECT_EQ(filled.FurPrice, 250);
    EXPECT_FALSE(filled.CanSucrifice);
    EXPECT_EQ(filled.RewardEssentialCurrency, rareBefore.RewardEssentialCurrency);
    EXPECT_EQ(filled.MinReward, rareBefore.MinReward);
    // The last entry is the appended "rare"; its 4242 shows that the merge stopped at the first
    // match.
    EXPECT_EQ(dictionary.CardDictionary.back().FeedingPriceInFur, 4242);

    auto const& legend = *dictionary.GetCardModel("legendary");
    EXPECT_TRUE(legend.CanSucrifice);
    EXPECT_EQ(legend.FurPriceSucrifice, 70);
    EXPECT_EQ(legend.MinReward, 4);
    EXPECT_EQ(legend.MaxReward, 9);
    // "legendary" came with a sacrifice rule but no altar cost, the reverse of "rare", so the two
    // flags end up the other way round.
    EXPECT_FALSE(legend.CanCreate);
    EXPECT_TRUE(legend.Evolve.empty());

    auto const& epic = *dictionary.GetCardModel("epic");
    EXPECT_EQ(epic.FeedingPriceInFur, epicBefore.FeedingPriceInFur);
    EXPECT_EQ(epic.CanCreate, epicBefore.CanCreate);
}
