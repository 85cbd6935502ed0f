// HeroUtils: icon names, catalogue texts and the property tests of sacrifice packs.
#include "collection/HeroUtils.h"

#include <charconv>
#include <optional>
#include <set>

namespace UI {

using namespace Data::Models;

namespace {

// Shortest text that reads back as the same double ("1", "1.5", "2.25"), always with a point.
std::string GeneralNumber(double value)
{
    char buffer[64];
    // to_chars ignores the locale, which keeps the decimal separator a point. Sixty-four bytes are
    // ample for fifteen digits with sign, point and exponent.
    auto const [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // On an error the range is empty, and so is the text.
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Fifteen significant digits may still leave trailing zeros of the fraction.
    if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
        // Trimming is limited to plain decimals: "10" has no point and keeps its zero, and an
        // exponent such as the one in "1e+20" is left whole. The point stops this loop at the
        // latest, so the text cannot run empty; "2.00" would become "2." here and "2" below.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// The first property of that name counts. The result points into the caller's list and lives no
// longer than it does.
PackageHeroPropertyModel const* FindProperty(std::vector<PackageHeroPropertyModel> const& properties, std::string const& name)
{
    for (auto const& property : properties)
        if (property.Property == name)
            return &property;
    return nullptr;
}

// Follows FromReference through the other cost items to the first element without a reference of
// its own. A reference that does not resolve, or a cycle, resolves to nothing.
PackageHeroPropertyModel const* Resolve(
    PackageHeroPropertyModel const& start, std::string const& name, std::vector<PackageCostModel> const& costItems)
{
    PackageHeroPropertyModel const* current = &start;
    std::set<PackageHeroPropertyModel const*> visited;
    while (current->FromReference) {
        // Insertion fails on an element seen before, which ends a cycle: with A referring to B and
        // B to A, the third pass meets A again and gives up.
        if (!visited.insert(current).second)
            return nullptr;
        PackageCostModel const* item = nullptr;
        for (auto const& candidate : costItems)
            if (candidate.Id == current->FromReference->ReferenceId) {
                item = &candidate;
                break;
            }
        if (!item || !item->Hero)
            return nullptr;
        // The same property name is read from the referenced item, so a "rarity" reference yields
        // that item's "rarity".
        current = FindProperty(item->Hero->HeroDescription.Properties, name);
        if (!current)
            return nullptr;
    }
    return current;
}

// A property the pack does not mention is no restriction and passes. A direct value takes
// precedence over a reference; if neither yields a text, only a hero whose own text is empty
// passes.
bool TextTest(std::string const& name, std::string const& heroValue, std::vector<PackageHeroPropertyModel> const& properties,
    std::vector<PackageCostModel> const& costItems)
{
    auto const* property = FindProperty(properties, name);
    if (!property)
        return true;
    if (property->StringValue)
        return heroValue == property->StringValue->Value;
    if (property->FromReference) {
        auto const* resolved = Resolve(*property, name, costItems);
        if (resolved && resolved->StringValue)
            return heroValue == resolved->StringValue->Value;
    }
    return heroValue.empty();
}

// The numeric counterpart of TextTest, with `member` choosing which optional value of the property
// is compared. It differs at the end: a property that yields no value fails for every hero, since
// a number has no empty state.
template<typename T, typename Member>
bool ValueTest(std::string const& name, T heroValue, std::vector<PackageHeroPropertyModel> const& properties,
    std::vector<PackageCostModel> const& costItems, Member member)
{
    auto const* property = FindProperty(properties, name);
    if (!property)
        return true;
    // Equality is exact for doubles too, with no tolerance.
    if (property->*member)
        return heroValue == (property->*member)->Value;
    if (property->FromReference) {
        auto const* resolved = Resolve(*property, name, costItems);
        return resolved && resolved->*member && heroValue == (resolved->*member)->Value;
    }
    return false;
}

} // namespace

std::string HeroUtils::GetIconName(IHeroModel const& hero)
{
    // Multipliers below 1 share the picture of 1: 0.5 ends in "_mult-1", while 1.5 ends in
    // "_mult-1.5".
    double const multiplier = hero.GetMultiplier() < 1 ? 1 : hero.GetMultiplier();
    return "name-" + hero.GetName() + "_evo-" + std::to_string(hero.GetEvoLevel()) + "_mult-" + GeneralNumber(multiplier);
}

std::string HeroUtils::GetTranslatedName(std::string const& nameId, std::vector<HeroNameModel> const& names)
{
    // The first entry with the id decides. If its title is empty the id itself is returned, and
    // later duplicates are not consulted.
    for (auto const& name : names)
        if (name.Name == nameId)
            return name.Title.empty() ? nameId : name.Title;
    return nameId;
}

std::string HeroUtils::GetTranslatedName(HeroAsset const& asset, std::vector<HeroNameModel> const& names)
{
    return GetTranslatedName(asset.Attributes.Name, names);
}

std::string HeroUtils::GetTranslatedAbility(std::string const& nameId, std::vector<AbilityModel> const& abilities)
{
    // Same rule as for names: the first match decides, and the ability word stands in for an empty
    // title.
    for (auto const& ability : abilities)
        if (ability.Name == nameId)
            return ability.Title.empty() ? nameId : ability.Title;
    return nameId;
}

std::string HeroUtils::GetTranslatedAbilityDescription(std::string const& nameId, std::vector<AbilityModel> const& abilities)
{
    // An empty description and an unknown ability give the same phrase key, for example
    // "description_curse".
    for (auto const& ability : abilities)
        if (ability.Name == nameId)
            return ability.Description.empty() ? "description_" + nameId : ability.Description;
    return "description_" + nameId;
}

// One matching hero item is enough to select a pack, and the order of `packs` breaks ties. The
// result points into `packs`, so that list must outlive its use.
PackageModel const* HeroUtils::GetMatchingCostPack(HeroModel const& hero, std::vector<PackageModel> const& packs)
{
    // The pack's whole cost list goes along with each item, because a property may refer to
    // another item of the same pack.
    for (auto const& pack : packs)
        for (auto const& cost : pack.Cost)
            if (cost.Hero && IsHeroMatchesWithCostPack(hero, cost.Hero->HeroDescription.Properties, pack.Cost))
                return &pack;
    return nullptr;
}

// The hero must pass all the tests. An empty property list restricts nothing and so matches any
// hero.
bool HeroUtils::IsHeroMatchesWithCostPack(HeroModel const& hero, std::vector<PackageHeroPropertyModel> const& packProperties,
    std::vector<PackageCostModel> const& anotherCostItems)
{
    // Every test is evaluated; none is skipped because an earlier one failed.
    bool const tests[] = {
        TextTest("rarity", hero.Rarity, packProperties, anotherCostItems),
        TextTest("name", hero.Name, packProperties, anotherCostItems),
        TextTest("race", hero.Race, packProperties, anotherCostItems),
        TextTest("ability", hero.Ability, packProperties, anotherCostItems),
        ValueTest("multiplier", hero.Multiplier, packProperties, anotherCostItems, &PackageHeroPropertyModel::DoubleValue),
        ValueTest("evo-level", hero.EvoLevel, packProperties, anotherCostItems, &PackageHeroPropertyModel::IntValue),
        ValueTest("level", hero.Stats.Level, packProperties, anotherCostItems, &PackageHeroPropertyModel::IntValue),
    };
    for (bool passed : tests)
        if (!passed)
            return false;
    return true;
}

} // namespace UI
