// Tests of the race, rarity, ability and multiplier tables and the essence codes.
#include "collection/EssentialType.h"
#include "collection/HeroTraitTables.h"

#include <gtest/gtest.h>

using namespace UI;

// Checks the lookups that turn server words, multipliers and currency codes into filter races,
// picture indices and essence types. Word lookups compare the whole word with case, so "Human" and
// "magical" fall through to None although "human" and "magical creatures" are known. The picture
// lookups answer an unknown word with an empty optional, while an unknown currency code falls back
// to common.
TEST(HeroTraitTables, RaceWordsMapExactlyAndEverythingElseIsNone)
{
    struct Case {
        std::optional<std::string> word;
        FilterState race;
    };
    Case const cases[] = {
        { "human", FilterState::Human },
        { "undead", FilterState::Undead },
        { "magical creatures", FilterState::Myth },
        { "animal", FilterState::Animal },
        { "Human", FilterState::None },
        { "magical", FilterState::None },
        { "", FilterState::None },
        { std::nullopt, FilterState::None },
        { "heal", FilterState::None },
    };
    for (auto const& c : cases)
        EXPECT_EQ(HeroTraitTables::GetRaceFromServer(c.word), c.race) << c.word.value_or("<absent>");
}

TEST(HeroTraitTables, PictureIndicesFollowTheCardTables)
{
    EXPECT_EQ(HeroTraitTables::BackgroundIndex("animal"), 0);
    EXPECT_EQ(HeroTraitTables::BackgroundIndex("magical creatures"), 3);
    EXPECT_EQ(HeroTraitTables::BackgroundIndex("elf"), std::nullopt);
    // The ribbon index is the word's position in Rarities, so reordering that array changes the
    // ribbons.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(HeroTraitTables::RibbonIndex(HeroTraitTables::Rarities[i]), i);
    EXPECT_EQ(HeroTraitTables::RibbonIndex("Rare"), std::nullopt);
    char const* abilities[] = { "ancestors protection", "shoulder to shoulder", "witch doctor", "shield", "bloodsucker", "vengeance",
        "curse", "dodge", "headache", "unity", "substitution" };
    // Position in the list is the expected icon index. The bound is written by hand and must
    // change together with the array, or entries go unchecked or are read past its end.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(HeroTraitTables::AbilityIconIndex(abilities[i]), i) << abilities[i];
    EXPECT_EQ(HeroTraitTables::AbilityIconIndex("fly"), std::nullopt);
}

TEST(HeroTraitTables, BorderDependsOnWhereTheMultiplierStandsAgainstOne)
{
    EXPECT_EQ(HeroTraitTables::BorderIndex(0.5), 0);
    // The comparison with one has no tolerance: 0.9999999 still gets border 0 and 1.0000001
    // already gets 2.
    EXPECT_EQ(HeroTraitTables::BorderIndex(0.9999999), 0);
    EXPECT_EQ(HeroTraitTables::BorderIndex(1.0), 1);
    EXPECT_EQ(HeroTraitTables::BorderIndex(1.0000001), 2);
    EXPECT_EQ(HeroTraitTables::BorderIndex(3), 2);
}

TEST(EssentialType, CurrencyCodesMapBothWaysAndUnknownCodesAreCommon)
{
    EXPECT_EQ(EssentialTypeFromCurrency("ESS"), EssentialType::common);
    EXPECT_EQ(EssentialTypeFromCurrency("UESS"), EssentialType::uncommon);
    EXPECT_EQ(EssentialTypeFromCurrency("RESS"), EssentialType::rare);
    EXPECT_EQ(EssentialTypeFromCurrency("FUR"), EssentialType::common);
    EXPECT_EQ(EssentialTypeFromCurrency(std::nullopt), EssentialType::common);
    // A round trip through the code must return the same type. For uncommon and rare this also
    // shows that the code was recognised, since the fallback would give common.
    for (auto type : { EssentialType::common, EssentialType::uncommon, EssentialType::rare })
        EXPECT_EQ(EssentialTypeFromCurrency(EssentialCurrency(type)), type);
}
