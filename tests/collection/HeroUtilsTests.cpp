// Tests of hero icon names, catalogue texts and sacrifice pack matching.
#include "collection/HeroUtils.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace UI;
using namespace Data::Models;

namespace {

// Drives HeroUtils with small builders for heroes, cost properties, cost items and ids, so that a
// test spells out what it varies. Heroes built here share rarity rare, race undead, ability curse
// and level 3, and the expected matches rest on those values. A cost property carries its own
// value or refers to another cost item, whose property of the same name then supplies the value.
// Pack choice builds on the same matching, applied to the hero costs of each pack.
HeroModel Hero(std::string name, std::int32_t evo, double multiplier)
{
    HeroModel hero;
    hero.Name = std::move(name);
    hero.EvoLevel = evo;
    hero.Multiplier = multiplier;
    hero.Rarity = "rare";
    hero.Race = "undead";
    hero.Ability = "curse";
    hero.Stats.Level = 3;
    return hero;
}

// Fills the string slot and leaves the reference unset, so the property is compared by its own
// text.
PackageHeroPropertyModel Text(std::string property, std::string value)
{
    PackageHeroPropertyModel p;
    p.Property = std::move(property);
    p.StringValue = PackageHeroPropertyValueModel<std::string> { std::move(value) };
    return p;
}

PackageHeroPropertyModel Int(std::string property, std::int32_t value)
{
    PackageHeroPropertyModel p;
    p.Property = std::move(property);
    p.IntValue = PackageHeroPropertyValueModel<std::int32_t> { value };
    return p;
}

PackageHeroPropertyModel Real(std::string property, double value)
{
    PackageHeroPropertyModel p;
    p.Property = std::move(property);
    p.DoubleValue = PackageHeroPropertyValueModel<double> { value };
    return p;
}

// Sets no value of its own. The matcher has to find the cost item with the id target and read the
// property of the same name from its hero.
PackageHeroPropertyModel Reference(std::string property, Data::Guid target)
{
    PackageHeroPropertyModel p;
    p.Property = std::move(property);
    p.FromReference = PackageHeroReferenceModel { target };
    return p;
}

PackageCostModel HeroCost(Data::Guid id, std::vector<PackageHeroPropertyModel> properties)
{
    PackageCostModel cost;
    cost.Id = id;
    // The hero has to be put in place before the next line reaches through it. A cost item without
    // this step, like money in the pack test, has no hero cost.
    cost.Hero = PackageHeroModel {};
    cost.Hero->HeroDescription.Properties = std::move(properties);
    return cost;
}

Data::Guid Id(char last)
{
    // The prefix holds 35 characters, so one hexadecimal digit completes the 36 of a GUID: '5'
    // gives an id ending in 5.
    return Data::Guid::Parse(std::string("00000000-0000-0000-0000-00000000000") + last);
}

} // namespace

// A multiplier below one is written as 1, so 0.5 and 1 share an icon name. Other values keep the
// digits they need without trailing zeros, as in 1.5 or 10.
TEST(HeroUtils, IconNamesWriteTheMultiplierWithAPointAndAtLeastOne)
{
    struct Case {
        double multiplier;
        char const* expected;
    };
    Case const cases[] = {
        { 0.5, "name-wolf_evo-2_mult-1" },
        { 1, "name-wolf_evo-2_mult-1" },
        { 1.5, "name-wolf_evo-2_mult-1.5" },
        { 2.25, "name-wolf_evo-2_mult-2.25" },
        { 1.0000001, "name-wolf_evo-2_mult-1.0000001" },
        { 10, "name-wolf_evo-2_mult-10" },
    };
    char const* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string the pointer
    // refers to.
    std::string const saved = previous ? previous : "C";
    // If the locale is missing, setlocale returns null and changes nothing, so the loop then runs
    // under the previous locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a comma locale, where installed
    for (auto const& c : cases)
        EXPECT_EQ(HeroUtils::GetIconName(Hero("wolf", 2, c.multiplier)), c.expected) << c.multiplier;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    // EXPECT_EQ does not leave the function, so a failed case still gets here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(HeroUtils, TextsFallBackToTheServerWord)
{
    // The ghost entry exists but has an empty title, which must count the same as having no entry,
    // as for troll.
    std::vector<HeroNameModel> const names = { { "wolf", "animal", "rare", "Волк" }, { "ghost", "undead", "rare", "" } };
    EXPECT_EQ(HeroUtils::GetTranslatedName("wolf", names), "Волк");
    EXPECT_EQ(HeroUtils::GetTranslatedName("ghost", names), "ghost");
    EXPECT_EQ(HeroUtils::GetTranslatedName("troll", names), "troll");
    HeroAsset asset;
    asset.Attributes.Name = "wolf";
    EXPECT_EQ(HeroUtils::GetTranslatedName(asset, names), "Волк");

    std::vector<AbilityModel> const abilities = { { "curse", "Проклятие", "Враг слабеет" }, { "dodge", "", "" } };
    EXPECT_EQ(HeroUtils::GetTranslatedAbility("curse", abilities), "Проклятие");
    EXPECT_EQ(HeroUtils::GetTranslatedAbility("dodge", abilities), "dodge");
    EXPECT_EQ(HeroUtils::GetTranslatedAbilityDescription("curse", abilities), "Враг слабеет");
    // A missing description falls back to the word with the prefix description_, unlike the name
    // of an ability, which falls back to the bare word.
    EXPECT_EQ(HeroUtils::GetTranslatedAbilityDescription("dodge", abilities), "description_dodge");
    EXPECT_EQ(HeroUtils::GetTranslatedAbilityDescription("unity", abilities), "description_unity");
}

TEST(HeroUtils, PropertyTestsCompareValuesAndFollowReferences)
{
    HeroModel const hero = Hero("wolf", 1, 1.0);
    // The items form a small graph: item 2 points to item 1, which holds level 3, the level of the
    // hero. Item 3 holds level 4, so a reference to it resolves but does not match.
    std::vector<PackageCostModel> const others = {
        HeroCost(Id('1'), { Int("level", 3), Text("name", "wolf") }),
        HeroCost(Id('2'), { Reference("level", Id('1')) }), // a chain ends at the first value
        HeroCost(Id('3'), { Int("level", 4) }),
    };
    struct Case {
        char const* what;
        std::vector<PackageHeroPropertyModel> properties;
        bool matches;
    };
    // A hero matches when all listed properties hold, so an empty list matches and the last row
    // fails on level 2 alone. A reference fails if its item is absent, or if that item lacks the
    // property, as item 1 lacks evo-level.
    Case const cases[] = {
        { "no properties", {}, true },
        { "rarity equal", { Text("rarity", "rare") }, true },
        { "rarity differs in case", { Text("rarity", "Rare") }, false },
        { "level by reference", { Reference("level", Id('1')) }, true },
        { "level by a chain of references", { Reference("level", Id('2')) }, true },
        { "level by a reference to another level", { Reference("level", Id('3')) }, false },
        { "name by reference", { Reference("name", Id('1')) }, true },
        { "a reference that resolves to nothing", { Reference("evo-level", Id('1')) }, false },
        { "a reference to no cost item", { Reference("level", Id('9')) }, false },
        { "multiplier exactly 1", { Real("multiplier", 1.0) }, true },
        { "evo level", { Int("evo-level", 1) }, true },
        { "an integer property without value or reference", { PackageHeroPropertyModel { "level" } }, false },
        { "a text property without value or reference", { PackageHeroPropertyModel { "race" } }, false },
        { "one failing test among passing ones", { Text("race", "undead"), Int("level", 2), Text("ability", "curse") }, false },
    };
    for (auto const& c : cases)
        EXPECT_EQ(HeroUtils::IsHeroMatchesWithCostPack(hero, c.properties, others), c.matches) << c.what;

    // Multipliers are compared exactly: 1.0000001 does not satisfy a cost of 1.0.
    EXPECT_FALSE(HeroUtils::IsHeroMatchesWithCostPack(Hero("wolf", 1, 1.0000001), { Real("multiplier", 1.0) }, others));
    HeroModel nameless = hero;
    nameless.Race.clear();
    // A text property with neither value nor reference compares as empty text. It therefore
    // matches a hero whose race is empty, while the same property failed for undead in the table
    // above.
    EXPECT_TRUE(HeroUtils::IsHeroMatchesWithCostPack(nameless, { PackageHeroPropertyModel { "race" } }, others));
}

TEST(HeroUtils, CyclesOfReferencesDoNotMatchAndDoNotHang)
{
    // Items 1 and 2 refer to each other, so following the references never reaches a value. The
    // lookup has to notice this and report no match instead of running forever.
    std::vector<PackageCostModel> const cycle = {
        HeroCost(Id('1'), { Reference("level", Id('2')) }),
        HeroCost(Id('2'), { Reference("level", Id('1')) }),
    };
    EXPECT_FALSE(HeroUtils::IsHeroMatchesWithCostPack(Hero("wolf", 1, 1), { Reference("level", Id('1')) }, cycle));
}

TEST(HeroUtils, TheFirstPackWithAMatchingHeroCostIsChosen)
{
    HeroModel const hero = Hero("wolf", 1, 1.0);
    PackageModel epicOnly;
    epicOnly.Title = "epic";
    epicOnly.Cost = { HeroCost(Id('1'), { Text("rarity", "epic") }) };
    PackageModel anyRare;
    anyRare.Title = "rare";
    PackageCostModel money;
    money.Id = Id('5');
    // The money item comes first and has no hero. It must be passed over, not end the search in
    // this pack.
    anyRare.Cost = { money, HeroCost(Id('2'), { Text("rarity", "rare") }) };
    PackageModel anything;
    anything.Title = "anything";
    anything.Cost = { HeroCost(Id('3'), {}) };

    // The last pack has a hero cost without properties and would match too, so the result shows
    // that order decides. The rare pack wins because it comes earlier, after the epic one has
    // failed.
    std::vector<PackageModel> const packs = { epicOnly, anyRare, anything };
    auto const* chosen = HeroUtils::GetMatchingCostPack(hero, packs);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Title, "rare");
    EXPECT_EQ(HeroUtils::GetMatchingCostPack(hero, { epicOnly }), nullptr);
    EXPECT_EQ(HeroUtils::GetMatchingCostPack(hero, {}), nullptr);
}
