// HeroStore: hero rows; the lock reason comes from the team's running expedition.
#include "realm/game/HeroStore.h"

#include "realm/common/Ids.h"
#include "realm/common/JsonText.h"
#include "realm/game/GameRefusal.h"

#include <algorithm>

namespace Realm::Game {

namespace {
constexpr char const* SelectHeroes = "SELECT h.id, h.user_id, h.name, h.race, h.ability, h.rarity, h.multiplier, h.evo_level, h.level, "
                                     "h.experience_units, EXISTS (SELECT 1 FROM team_members m JOIN expeditions e ON e.team_id = m.team_id "
                                     "AND e.collected = 0 WHERE m.hero_id = h.id) FROM heroes h ";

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
    if (row.Int64(10))
        hero.lockReason = Rules::HeroLockTeam;
    return hero;
}
} // namespace

Rules::RarityRule const& Hero::Rarity() const
{
    auto const* rule = Rules::FindRarity(rarity);
    return rule ? *rule : Rules::RarityRules().front();
}

Rules::Stats Hero::Stats() const { return Rules::StatsFor(Rarity(), evoLevel, level, multiplier); }

std::vector<Hero> HeroStore::List(Storage::Transaction& tx, std::string const& userId)
{
    // One look at the player's away teams instead of a sub-query per hero.
    std::vector<std::string> away;
    {
        auto rows = tx.Query("SELECT m.hero_id FROM expeditions e JOIN team_members m ON m.team_id = e.team_id "
                             "WHERE e.user_id = ?1 AND e.collected = 0",
            userId);
        while (rows.Next())
            away.push_back(rows->Text(0));
    }
    std::vector<Hero> heroes;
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
    Hero hero { Ids::NewGuid(), userId, name, race, ability, rarity, multiplier, evoLevel, level, experience, std::nullopt };
    std::int64_t seq = 0;
    {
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
    tx.Execute("UPDATE heroes SET evo_level = ?1, level = ?2, experience_units = ?3, multiplier = ?4 WHERE id = ?5", hero.evoLevel,
        hero.level, hero.experience.Units(), hero.multiplier, hero.id);
}

void HeroStore::Delete(Storage::Transaction& tx, std::string const& heroId)
{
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

nlohmann::json HeroStore::ToJson(Hero const& hero)
{
    nlohmann::json attributes = {
        { "name", hero.name },
        { "race", hero.race },
        { "ability", hero.ability },
        { "rarity", hero.rarity },
        { "multiplier", hero.multiplier },
        { "evoLevel", hero.evoLevel },
        { "stats", StatsJson(hero.Stats()) },
        { "totalExperience", hero.experience.ToJson() },
    };
    return {
        { "assetType", Rules::AssetTypeHero },
        { "serverData", { { "id", hero.id }, { "userId", hero.userId }, { "nftId", nullptr }, { "withdrawalDisallowed", true } } },
        { "attributes", std::move(attributes) },
        { "lockReason", hero.lockReason ? nlohmann::json(*hero.lockReason) : nlohmann::json(nullptr) },
        { "nftId", nullptr },
    };
}

void HeroStore::AppendJson(std::string& out, Hero const& hero)
{
    auto stats = hero.Stats();
    out.append("{\"assetType\":");
    JsonText::String(out, Rules::AssetTypeHero);
    out.append(",\"attributes\":{\"ability\":");
    JsonText::String(out, hero.ability);
    out.append(",\"evoLevel\":");
    JsonText::Integer(out, hero.evoLevel);
    out.append(",\"multiplier\":");
    JsonText::Number(out, hero.multiplier);
    out.append(",\"name\":");
    JsonText::String(out, hero.name);
    out.append(",\"race\":");
    JsonText::String(out, hero.race);
    out.append(",\"rarity\":");
    JsonText::String(out, hero.rarity);
    out.append(",\"stats\":{\"attack\":");
    JsonText::Integer(out, stats.attack);
    out.append(",\"health\":");
    JsonText::Integer(out, stats.health);
    out.append(",\"level\":");
    JsonText::Integer(out, stats.level);
    out.append(",\"recovery\":");
    JsonText::Integer(out, stats.recovery);
    out.append("},\"totalExperience\":");
    if (hero.experience.Units() % Amount::Scale == 0)
        JsonText::Integer(out, hero.experience.Units() / Amount::Scale);
    else
        JsonText::Number(out, hero.experience.ToDouble());
    out.append("},\"lockReason\":");
    if (hero.lockReason)
        JsonText::String(out, *hero.lockReason);
    else
        out.append("null");
    out.append(",\"nftId\":null,\"serverData\":{\"id\":");
    JsonText::String(out, hero.id);
    out.append(",\"nftId\":null,\"userId\":");
    JsonText::String(out, hero.userId);
    out.append(",\"withdrawalDisallowed\":true}}");
}

} // namespace Realm::Game
