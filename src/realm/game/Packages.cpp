// Packages: seeding, listing and the purchase with its checks.
#include "realm/game/Packages.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <cctype>
#include <map>
#include <set>

namespace Realm::Game {

using nlohmann::json;
using Rules::Localized;

namespace {

// Fills, lists and sells packages whose cost and rewards are JSON arrays of items, each built here
// with either a "sum" or a "hero" and null for the other. Seed writes these arrays through the
// small builder functions, and Buy reads them back by the same keys, so builders and readers must
// change together. Buy first pairs the handed heroes with hero cost items and checks them all,
// then debits, deletes the heroes, and finally credits sums and creates reward heroes. Everything
// runs on the caller's transaction, and refusals are thrown as GameRefusal.
json SumJson(char const* currency, std::int64_t amount)
{
    return { { "currency", currency }, { "sum", amount } };
}

json CostSum(char const* name, char const* currency, std::int64_t amount)
{
    return { { "id", Ids::NewGuid() }, { "name", name }, { "sum", { { "price", SumJson(currency, amount) } } }, { "hero", nullptr } };
}

json RewardSum(char const* name, char const* currency, std::int64_t amount)
{
    return { { "id", Ids::NewGuid() }, { "name", name }, { "sum", { { "reward", SumJson(currency, amount) } } }, { "hero", nullptr } };
}

// Writes all five keys and leaves the unused ones null. StatedValue and Expected take a null slot
// as not stated, so one filled slot decides how the property is resolved.
json Property(char const* property, json stringValue, json intValue, json doubleValue, json fromReference)
{
    return { { "property", property }, { "stringValue", std::move(stringValue) }, { "intValue", std::move(intValue) },
        { "doubleValue", std::move(doubleValue) }, { "fromReference", std::move(fromReference) } };
}

json TextProperty(char const* property, std::string const& value)
{
    return Property(property, { { "value", value } }, nullptr, nullptr, nullptr);
}
json IntProperty(char const* property, int value)
{
    return Property(property, nullptr, { { "value", value } }, nullptr, nullptr);
}
// The id must be that of another item in the same package's cost, because Expected searches there.
json ReferenceProperty(char const* property, std::string const& costItemId)
{
    return Property(property, nullptr, nullptr, nullptr, { { "referenceId", costItemId } });
}

// Nests the properties under hero.heroDescription, the path PropertiesOf follows. The null "sum"
// makes Buy pass over this item when it moves money.
json HeroItem(char const* name, json properties)
{
    json hero = { { "heroDescription", { { "id", Ids::NewGuid() }, { "properties", std::move(properties) } } } };
    return { { "id", Ids::NewGuid() }, { "name", name }, { "sum", nullptr }, { "hero", std::move(hero) } };
}

void Insert(Storage::Transaction& tx, char const* category, int order, Localized const& title, json const& cost, json const& rewards)
{
    tx.Execute("INSERT INTO packages (id, category, ord, enabled, title_en, title_ru, title_zhs, title_zht, cost, rewards) "
               "VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, ?8, ?9)",
        Ids::NewGuid(), category, order, title.en, title.ru, title.zhs, title.zht, cost.dump(), rewards.dump());
}

// Changes just the first byte, so it suits names that start with an ASCII letter. The cast to
// unsigned char is needed because toupper is undefined for negative values other than EOF.
std::string Capitalised(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

void Packages::Seed(Storage::Transaction& tx)
{
    // The three title arrays are indexed by rarity.index, so the rules' indexes must stay within 0
    // to 5 and in this order.
    static constexpr std::array<char const*, 6> ru { "Обычный", "Необычный", "Редкий", "Эпический", "Легендарный", "Мифический" };
    static constexpr std::array<char const*, 6> zh { "普通", "罕见", "稀有", "史诗", "传说", "神话" };
    static constexpr std::array<char const*, 6> zht { "普通", "罕見", "稀有", "史詩", "傳說", "神話" };
    int order = 0;
    for (auto const& rarity : Rules::RarityRules()) {
        std::string en = Capitalised(rarity.name) + " hero";
        std::string ruTitle = std::string(ru[rarity.index]) + " герой";
        std::string zhTitle = std::string(zh[rarity.index]) + "英雄";
        std::string zhtTitle = std::string(zht[rarity.index]) + "英雄";
        Localized title { en.c_str(), ruTitle.c_str(), zhTitle.c_str(), zhtTitle.c_str() };
        if (rarity.creation) {
            // Two sums and no hero item, so buying this package requires an empty list of heroes.
            json cost = json::array({ CostSum("essence", rarity.creation->essentialCurrency, rarity.creation->essentialPrice),
                CostSum("fur", "FUR", rarity.creation->furPrice) });
            json rewards = json::array({ HeroItem("hero", json::array({ TextProperty("rarity", rarity.name) })) });
            Insert(tx, "altar-creation", order, title, cost, rewards);
        }
        if (rarity.sacrifice) {
            // The package pays a fixed midpoint of the range. Integer division drops the half: a
            // range of 3 to 6 would give 4.
            int reward = (rarity.sacrifice->minReward + rarity.sacrifice->maxReward) / 2;
            json cost = json::array({ HeroItem("sacrifice", json::array({ TextProperty("rarity", rarity.name) })),
                CostSum("fur", "FUR", rarity.sacrifice->furPrice) });
            json rewards = json::array({ RewardSum("essence", rarity.sacrifice->rewardEssentialCurrency, reward) });
            Insert(tx, "sacrifice", order, title, cost, rewards);
        }
        // Advances even when a rarity has no creation or sacrifice rule, so a rarity has the same
        // order number in both categories.
        ++order;
    }
    struct EnergyPack {
        std::int64_t energy, fur;
        Localized title;
    };
    static std::vector<EnergyPack> const energy {
        { 10, 100, { "Flask of energy", "Фляга энергии", "能量瓶", "能量瓶" } },
        { 50, 450, { "Barrel of energy", "Бочка энергии", "能量桶", "能量桶" } },
        { 120, 1000, { "Well of energy", "Колодец энергии", "能量井", "能量井" } },
    };
    for (size_t i = 0; i < energy.size(); ++i)
        Insert(tx, "buy-energy", static_cast<int>(i), energy[i].title, json::array({ CostSum("fur", "FUR", energy[i].fur) }),
            json::array({ RewardSum("energy", "ENR", energy[i].energy) }));

    // A pair of twins for rare essence: the second hero must match the first one's name and level.
    json first = HeroItem("sacrifice", json::array({ TextProperty("rarity", "ordinary"), IntProperty("level", 10) }));
    // The id is taken from the first item because the second refers to it. Its level reference
    // finds the stated 10; its name reference finds no name property on the first item, so the
    // name of the hero handed over for that item is used. A level 10 hero therefore needs a level
    // 10 partner of the same name.
    std::string firstId = first["id"];
    json second = HeroItem("sacrifice",
        json::array({ TextProperty("rarity", "ordinary"), ReferenceProperty("level", firstId), ReferenceProperty("name", firstId) }));
    Insert(tx, "evolution", 0, { "Twin offering", "Жертва близнецов", "双生献祭", "雙生獻祭" }, json::array({ first, second }),
        json::array({ RewardSum("essence", "RESS", 2) }));
}

// Disabled packages are listed too, with "enabled" false; Buy is where they are refused.
std::vector<json> Packages::List(
    Storage::Transaction& tx, std::string const& category, std::optional<std::string> const& id, int take, Rules::Language language)
{
    // Indexed by the numeric value of Language, so the order here must match that enum.
    static constexpr std::array<char const*, 4> titleColumns { "title_en", "title_ru", "title_zhs", "title_zht" };
    // Just the column name from the fixed array is joined into the SQL; the caller's values are
    // bound. An empty category or a null id switches its own filter off.
    std::string sql = std::string("SELECT id, ") + titleColumns[static_cast<int>(language)]
        + ", category, ord, enabled, cost, rewards FROM packages WHERE (?1 = '' OR category = ?1) AND (?2 IS NULL OR id = ?2) "
          "ORDER BY category, ord LIMIT ?3";
    std::vector<json> packages;
    // A negative take is raised to 0, which gives an empty list.
    auto rows = tx.Query(sql, category, id, static_cast<std::int64_t>(std::max(0, take)));
    while (rows.Next())
        packages.push_back({
            { "id", rows->Text(0) },
            { "title", rows->Text(1) },
            { "categoryId", rows->Text(2) },
            { "order", rows->Int(3) },
            { "enabled", rows->Int(4) != 0 },
            { "cost", json::parse(rows->Text(5)) },
            { "rewards", json::parse(rows->Text(6)) },
        });
    return packages;
}

namespace {

// Returns the first element with that name, or null when there is none or the input is not an
// array. The pointer leads into the caller's JSON and is good only as long as that stays alive and
// unchanged.
json const* FindProperty(json const& properties, std::string const& name)
{
    if (!properties.is_array())
        return nullptr;
    for (auto const& element : properties)
        if (element.is_object() && element.value("property", "") == name)
            return &element;
    return nullptr;
}

json const& PropertiesOf(json const& costItem)
{
    // Static, because the function returns a reference and needs an empty array that outlives the
    // call for items without a hero description.
    static json const none = json::array();
    auto hero = costItem.find("hero");
    if (hero == costItem.end() || !hero->is_object())
        return none;
    auto description = hero->find("heroDescription");
    if (description == hero->end() || !description->is_object() || !description->contains("properties"))
        return none;
    return (*description)["properties"];
}

// Unwraps the {"value": x} form: {"intValue": {"value": 10}} asked for "intValue" gives 10. A
// missing or null member, or a null value inside it, gives a null pointer, meaning that nothing is
// stated.
json const* StatedValue(json const& element, char const* member)
{
    auto found = element.find(member);
    if (found == element.end() || !found->is_object())
        return nullptr;
    auto value = found->find("value");
    return value == found->end() || value->is_null() ? nullptr : &*value;
}

// Returns JSON null for a property name it doesn't know. Matches relies on that to ignore such
// properties, so a new hero property has to be added here before it can constrain a purchase.
json HeroValue(Hero const& hero, std::string const& property)
{
    if (property == "name")
        return hero.name;
    if (property == "race")
        return hero.race;
    if (property == "ability")
        return hero.ability;
    if (property == "rarity")
        return hero.rarity;
    if (property == "multiplier")
        return hero.multiplier;
    if (property == "evo-level")
        return hero.evoLevel;
    if (property == "level")
        return hero.level;
    return nullptr;
}

// Must agree with the types HeroValue returns: a property given the wrong member here would look
// unstated to Expected.
char const* MemberFor(std::string const& property)
{
    if (property == "multiplier")
        return "doubleValue";
    if (property == "evo-level" || property == "level")
        return "intValue";
    return "stringValue";
}

// What a property of a cost item asks for: a stated value, or the value of the hero handed over
// for the item a reference chain ends at.
json Expected(json const& element, std::string const& property, json const& cost, std::map<std::string, Hero const*> const& handed)
{
    // Starts at the item's own element and moves along the references; a stated value wins over a
    // reference in the same element.
    json const* current = &element;
    std::string itemId;
    // The limit of eight steps ends the walk even when items refer to each other in a circle.
    for (int depth = 0; depth < 8; ++depth) {
        if (json const* value = StatedValue(*current, MemberFor(property)))
            return *value;
        auto reference = current->find("fromReference");
        if (reference == current->end() || !reference->is_object())
            break;
        itemId = reference->value("referenceId", "");
        json const* next = nullptr;
        for (auto const& item : cost)
            if (item.value("id", "") == itemId)
                next = FindProperty(PropertiesOf(item), property);
        // The referenced item says nothing about this property, so the chain ends there and the
        // hero handed over for that item supplies the value. Without such a hero the result is
        // null, which Matches treats as no match.
        if (!next) {
            auto hero = handed.find(itemId);
            return hero == handed.end() ? json() : HeroValue(*hero->second, property);
        }
        current = next;
    }
    // Reached when an element has neither a value nor a reference, or when the steps run out. The
    // hero of the last item referred to then gives the value, if one was handed over.
    auto hero = handed.find(itemId);
    return hero == handed.end() ? json() : HeroValue(*hero->second, property);
}

// The hero has to satisfy each property known to HeroValue; an empty property list accepts any
// hero.
bool Matches(Hero const& hero, json const& properties, json const& cost, std::map<std::string, Hero const*> const& handed)
{
    for (auto const& element : properties) {
        if (!element.is_object())
            return false;
        std::string property = element.value("property", "");
        json actual = HeroValue(hero, property);
        if (actual.is_null())
            continue; // not a hero property this realm knows: no constraint
        json expected = Expected(element, property, cost, handed);
        // A known property whose wanted value can't be resolved refuses the hero instead of
        // letting it through.
        if (expected.is_null())
            return false;
        if (actual.is_number() && expected.is_number()) {
            // Numbers are compared as doubles, so a hero's level 10 equals a stated 10 or 10.0.
            if (actual.get<double>() != expected.get<double>())
                return false;
        } else if (actual != expected) {
            return false;
        }
    }
    return true;
}

// Takes the inner {"currency", "sum"} object, not the whole item. A missing, non-numeric or
// unconvertible sum gives a default Amount instead of an error.
Amount ParseSum(json const& sum)
{
    if (!sum.is_object() || !sum.contains("sum") || !sum["sum"].is_number())
        return Amount();
    return Amount::FromDouble(sum["sum"].get<double>()).value_or(Amount());
}

} // namespace

PurchaseReward Packages::Buy(Storage::Transaction& tx, std::string const& userId, std::string const& packageId,
    std::vector<HandedHero> const& heroes, Rules::SeededRandom& random)
{
    json cost, rewards;
    {
        // The id is normalised before the lookup because it comes from the caller. The enclosing
        // block ends this query before the later statements change data.
        auto rows = tx.Query("SELECT enabled, cost, rewards FROM packages WHERE id = ?1", Ids::NormalizeGuid(packageId));
        if (!rows.Next())
            throw GameRefusal("package_not_found", "There is no package " + packageId + ".");
        if (rows->Int(0) == 0)
            throw GameRefusal("package_disabled", "This package cannot be bought now.");
        cost = json::parse(rows->Text(1));
        rewards = json::parse(rows->Text(2));
    }

    // Heroes handed over, one per hero cost item, each the player's own, free and distinct.
    std::map<std::string, Hero> byItem;
    // Holds hero ids, while byItem is keyed by cost item id; both are needed to catch one hero
    // offered for two items.
    std::set<std::string> used;
    for (auto const& item : cost) {
        if (!item.contains("hero") || !item["hero"].is_object())
            continue;
        std::string itemId = item.value("id", "");
        HandedHero const* handed = nullptr;
        // When several candidates name the same item the last one is taken. The extra one then
        // makes the counts differ below, so the purchase is refused.
        for (auto const& candidate : heroes)
            if (Ids::NormalizeGuid(candidate.costItemId) == itemId)
                handed = &candidate;
        if (!handed)
            throw GameRefusal("hero_required", "This package takes a hero for its cost item " + itemId + ".");
        Hero hero = HeroStore::Require(tx, userId, handed->assetId);
        if (hero.lockReason)
            throw GameRefusal("hero_locked", "The hero " + hero.id + " is away on an expedition.");
        // The hero is deleted by the purchase, so it has to leave its team first.
        if (HeroStore::TeamOf(tx, hero.id))
            throw GameRefusal("hero_in_team", "The hero " + hero.id + " is in a team; take it out first.");
        // insert reports false when the id is already there: the same hero for items A and B is
        // refused at B.
        if (!used.insert(hero.id).second)
            throw GameRefusal("duplicate_hero", "The hero " + hero.id + " is handed over twice.");
        byItem.emplace(itemId, std::move(hero));
    }
    // Each hero cost item has added one entry by now, so a difference means surplus heroes. Two
    // heroes for a package with one hero item compare as 2 and 1; a package with sums alone
    // accepts none.
    if (heroes.size() != byItem.size())
        throw GameRefusal("unexpected_hero", "A hero was handed over for a cost item that takes none.");
    // Points into byItem instead of copying, so byItem must stay unchanged while this map is in
    // use.
    std::map<std::string, Hero const*> handedMap;
    for (auto const& [itemId, hero] : byItem)
        handedMap.emplace(itemId, &hero);
    // A separate pass, because a cost item may refer to the hero of an item that comes later in
    // the array; all heroes must be known before the first is matched.
    for (auto const& item : cost) {
        auto found = byItem.find(item.value("id", ""));
        if (found != byItem.end() && !Matches(found->second, PropertiesOf(item), cost, handedMap))
            throw GameRefusal("hero_does_not_match", "The hero " + found->second.id + " does not fit this package.");
    }

    // Money moves only after all hero checks have passed. Each priced item is debited on its own
    // from the main account, in array order, so a creation package takes essence first and then
    // FUR.
    for (auto const& item : cost)
        if (item.contains("sum") && item["sum"].is_object() && item["sum"].contains("price")) {
            json const& price = item["sum"]["price"];
            Ledger::Debit(tx, userId, AccountKind::Main, price.value("currency", ""), ParseSum(price));
        }
    // Deletion waits until here because matching read these heroes, and comes before the rewards
    // are created.
    for (auto const& [itemId, hero] : byItem)
        HeroStore::Delete(tx, hero.id);

    PurchaseReward reward;
    // The two checks are independent, so an item that carried both a sum and a hero would pay out
    // both. The result lists sums and heroes in the order of the rewards array.
    for (auto const& item : rewards) {
        if (item.contains("sum") && item["sum"].is_object() && item["sum"].contains("reward")) {
            json const& sum = item["sum"]["reward"];
            std::string currency = sum.value("currency", "");
            Amount amount = ParseSum(sum);
            Ledger::Credit(tx, userId, AccountKind::Main, currency, amount);
            reward.sums.push_back({ currency, amount });
        }
        if (item.contains("hero") && item["hero"].is_object())
            reward.heroes.push_back(CreateMatching(tx, userId, PropertiesOf(item), random));
    }
    return reward;
}

// Filters the catalogue by the stated text values of rarity, race, name and ability, then picks
// one of the entries left. Other properties, such as a level, don't narrow the choice, and neither
// does a reference, as no cost is passed in. An empty list leaves the whole catalogue to pick
// from.
Hero Packages::CreateMatching(Storage::Transaction& tx, std::string const& userId, json const& properties, Rules::SeededRandom& random)
{
    std::vector<Rules::HeroNameEntry const*> candidates;
    for (auto const& entry : Rules::HeroNames()) {
        bool fits = true;
        for (auto const& element : properties) {
            std::string property = element.value("property", "");
            json const* value = StatedValue(element, "stringValue");
            if (!value)
                continue;
            if ((property == "rarity" && *value != entry.rarity) || (property == "race" && *value != entry.race)
                || (property == "name" && *value != entry.name) || (property == "ability" && *value != entry.ability))
                fits = false;
        }
        if (fits)
            candidates.push_back(&entry);
    }
    // Checked before the pick, which needs at least one candidate to index. In Buy this comes
    // after the debits and deletions, and nothing here puts those back; that is left to whoever
    // owns the transaction.
    if (candidates.empty())
        throw GameRefusal("no_such_hero", "No hero of the catalogue fits this reward.");
    // The name is picked before the multiplier is rolled, both from the same generator. Keep this
    // order if a given seed is to go on producing the same hero.
    auto const& entry = *candidates[Rules::PickNewHero(candidates.size(), random)];
    double multiplier = Rules::BirthMultiplier(random);
    return HeroStore::Create(tx, userId, entry.name, entry.race, entry.ability, entry.rarity, multiplier, 0, 1, Amount());
}

Hero Packages::CreateOfRarity(Storage::Transaction& tx, std::string const& userId, std::string const& rarity, Rules::SeededRandom& random)
{
    // Builds the same element that Seed stores for altar creation rewards, so both ways of
    // creating a hero share one filter.
    json properties = json::array({ TextProperty("rarity", rarity) });
    return CreateMatching(tx, userId, properties, random);
}

} // namespace Realm::Game
