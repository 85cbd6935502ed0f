// HeroStore: hero rows; the lock reason comes from the team's running expedition.
#include "realm/game/HeroStore.h"

#include "realm/common/Ids.h"
#include "realm/common/JsonText.h"
#include "realm/game/GameRefusal.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Realm::Game {

namespace {
// Loads heroes from their rows, works out their values through the rules, writes changes back and
// renders them as JSON. Find and List each run a query with the same eleven columns, and Read
// turns a row into a Hero by position. The lock is derived at that moment from uncollected
// expeditions and never saved, so a Hero kept for long can be out of date. Growth code goes
// through Require, changes the Hero in memory and hands it to Save. AppendJson writes the text
// form straight from the Hero, with stats computed on the spot.
constexpr char const* SelectHeroes = "SELECT h.id, h.user_id, h.name, h.race, h.ability, h.rarity, h.multiplier, h.evo_level, h.level, "
                                     "h.experience_units, EXISTS (SELECT 1 FROM team_members m JOIN expeditions e ON e.team_id = m.team_id "
                                     "AND e.collected = 0 WHERE m.hero_id = h.id) FROM heroes h ";

// Columns are taken by number, 0 to 10, so SelectHeroes, the query in List and this method must
// change together. A column added in the middle of one query would shift the values after it into
// the wrong fields.
Hero Read(Storage::Statement const& row)
{
    Hero hero;
    hero.id = row.Text(0);
    hero.userId = row.Text(1);
    hero.name = row.Text(2);
    hero.race = row.Text(3);
    hero.ability = row.Text(4);
    hero.rarity = row.Text(5);
    hero.multiplier = row.Double(6);
    hero.evoLevel = row.Int(7);
    hero.level = row.Int(8);
    hero.experience = Amount::FromUnits(row.Int64(9));
    // Column 10 is the lock flag. SelectHeroes computes it with EXISTS, while List passes a
    // constant 0 and sets the reason itself.
    if (row.Int64(10))
        hero.lockReason = Rules::HeroLockTeam;
    return hero;
}
} // namespace

Rules::RarityRule const& Hero::Rarity() const
{
    // A rarity text without a rule falls back on the first rule, so callers get a usable reference
    // instead of a null check. This needs the rule list to hold at least one entry.
    auto const* rule = Rules::FindRarity(rarity);
    return rule ? *rule : Rules::RarityRules().front();
}

Rules::Stats Hero::Stats() const
{
    // Stats are not stored. They follow from rarity, evolution level, level and multiplier;
    // experience plays no part.
    return Rules::StatsFor(Rarity(), evoLevel, level, multiplier);
}

Rules::HeroFacts Hero::Facts() const
{
    return { name, race, rarity, multiplier, evoLevel, level, experience };
}

std::vector<Hero> HeroStore::List(Storage::Transaction& tx, std::string const& userId)
{
    // One look at the player's away teams instead of a sub-query per hero.
    std::vector<std::string> away;
    {
        // The inner block ends this query before the next one starts. The same hero appears at
        // most once per uncollected expedition of its team, and a repeat would do no harm to the
        // search below.
        auto rows = tx.Query("SELECT m.hero_id FROM expeditions e JOIN team_members m ON m.team_id = e.team_id "
                             "WHERE e.user_id = ?1 AND e.collected = 0",
            userId);
        while (rows.Next())
            away.push_back(rows->Text(0));
    }
    std::vector<Hero> heroes;
    // The literal 0 fills the place of the lock flag that Read expects. Sorting by seq gives the
    // order in which the heroes were created.
    auto rows = tx.Query("SELECT id, user_id, name, race, ability, rarity, multiplier, evo_level, level, experience_units, 0 "
                         "FROM heroes WHERE user_id = ?1 ORDER BY seq",
        userId);
    while (rows.Next()) {
        heroes.push_back(Read(*rows));
        if (std::find(away.begin(), away.end(), heroes.back().id) != away.end())
            heroes.back().lockReason = Rules::HeroLockTeam;
    }
    return heroes;
}

std::optional<Hero> HeroStore::Find(Storage::Transaction& tx, std::string const& userId, std::string const& heroId)
{
    // The given id is brought to the normal GUID form before the comparison. The owner is part of
    // the condition, so another player's hero looks just like one that does not exist.
    auto rows = tx.Query(std::string(SelectHeroes) + "WHERE h.id = ?1 AND h.user_id = ?2", Ids::NormalizeGuid(heroId), userId);
    if (!rows.Next())
        return std::nullopt;
    return Read(*rows);
}

Hero HeroStore::Require(Storage::Transaction& tx, std::string const& userId, std::string const& heroId)
{
    auto hero = Find(tx, userId, heroId);
    if (!hero)
        throw GameRefusal("hero_not_found", "The hero " + heroId + " is not in your collection.");
    return *hero;
}

Hero HeroStore::Create(Storage::Transaction& tx, std::string const& userId, std::string const& name, std::string const& race,
    std::string const& ability, std::string const& rarity, double multiplier, int evoLevel, int level, Amount experience)
{
    // Filled by position, in the order of Hero's fields. A new hero is in no team yet, so it
    // starts without a lock reason.
    Hero hero { Ids::NewGuid(), userId, name, race, ability, rarity, multiplier, evoLevel, level, experience, std::nullopt };
    std::int64_t seq = 0;
    {
        // The next number is one above the player's highest: 1 for an empty collection, 6 after 1,
        // 2 and 5. If the hero with 5 is deleted first, the next one gets 3, so seq gives an order
        // and is no lasting identity.
        auto rows = tx.Query("SELECT COALESCE(MAX(seq), 0) + 1 FROM heroes WHERE user_id = ?1", userId);
        rows.Next();
        seq = rows->Int64(0);
    }
    tx.Execute("INSERT INTO heroes (id, user_id, seq, name, race, ability, rarity, multiplier, evo_level, level, experience_units) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
        hero.id, userId, seq, name, race, ability, rarity, multiplier, evoLevel, level, experience.Units());
    return hero;
}

void HeroStore::Save(Storage::Transaction& tx, Hero const& hero)
{
    // Only what growth changes is written; name, race, ability, rarity and owner stay as created.
    // The row is found by id alone, so the caller must have checked the owner, as Require does.
    tx.Execute("UPDATE heroes SET evo_level = ?1, level = ?2, experience_units = ?3, multiplier = ?4 WHERE id = ?5", hero.evoLevel,
        hero.level, hero.experience.Units(), hero.multiplier, hero.id);
}

void HeroStore::Delete(Storage::Transaction& tx, std::string const& heroId)
{
    // The membership goes first because its hero_id refers to the hero row; with foreign keys
    // enforced, the other order would fail. Neither the owner nor a running expedition is checked
    // here, so callers do that beforehand.
    tx.Execute("DELETE FROM team_members WHERE hero_id = ?1", heroId);
    tx.Execute("DELETE FROM heroes WHERE id = ?1", heroId);
}

std::optional<std::string> HeroStore::TeamOf(Storage::Transaction& tx, std::string const& heroId)
{
    auto rows = tx.Query("SELECT team_id FROM team_members WHERE hero_id = ?1", heroId);
    if (!rows.Next())
        return std::nullopt;
    return rows->Text(0);
}

nlohmann::json HeroStore::StatsJson(Rules::Stats const& stats)
{
    return { { "level", stats.level }, { "attack", stats.attack }, { "health", stats.health }, { "recovery", stats.recovery } };
}

// The text is built in one pass, and the opening argument carries the punctuation due before a
// member: "{" starts an object, "," continues it and "}," closes a nested one first. Moving or
// adding a member means checking the opening of its neighbours too.
void HeroStore::AppendJson(std::string& out, Hero const& hero)
{
    // Members in name order, as the tree form (an ordered map) writes them.
    // Member names are plain constants: nothing in them to escape.
    auto key = [&out](char const* opening, std::string_view name) { out.append(opening).append("\"").append(name).append("\":"); };
    // Values can hold any characters, so unlike the names they go through JsonText::String.
    auto text = [&](char const* opening, std::string_view name, std::string_view value) {
        key(opening, name);
        JsonText::String(out, value);
    };
    text("{", "assetType", Rules::AssetTypeHero);
    key(",", "attributes");
    text("{", "ability", hero.ability);
    key(",", "evoLevel");
    JsonText::Integer(out, hero.evoLevel);
    key(",", "multiplier");
    JsonText::Number(out, hero.multiplier);
    text(",", "name", hero.name);
    text(",", "race", hero.race);
    text(",", "rarity", hero.rarity);
    auto const stats = hero.Stats();
    std::pair<char const*, int> const statMembers[] { { "attack", stats.attack }, { "health", stats.health }, { "level", stats.level },
        { "recovery", stats.recovery } };
    key(",", "stats");
    // The first stat opens the object and the later ones follow a comma.
    char const* opening = "{";
    for (auto const& [name, value] : statMembers) {
        key(opening, name);
        JsonText::Integer(out, value);
        opening = ",";
    }
    // Closes stats, so totalExperience is again a member of attributes; the next "}," closes
    // attributes before lockReason.
    key("},", "totalExperience");
    JsonText::Decimal(out, hero.experience);
    key("},", "lockReason");
    if (hero.lockReason)
        JsonText::String(out, *hero.lockReason);
    else
        out.append("null");
    out.append(",\"nftId\":null");
    key(",", "serverData");
    text("{", "id", hero.id);
    out.append(",\"nftId\":null");
    text(",", "userId", hero.userId);
    // The two braces close serverData and then the hero itself.
    out.append(",\"withdrawalDisallowed\":true}}");
}

std::string HeroStore::WireJson(Hero const& hero)
{
    std::string text;
    // Room set aside to spare regrowth while appending; a longer hero still fits, as the string
    // grows when needed.
    text.reserve(400);
    AppendJson(text, hero);
    return text;
}

} // namespace Realm::Game
