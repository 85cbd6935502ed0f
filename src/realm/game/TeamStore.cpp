// TeamStore: teams and members; checks before any change.
#include "realm/game/TeamStore.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/HeroStore.h"
#include "realm/rules/GameRules.h"

#include <set>

namespace Realm::Game {

// Stores a player's teams, their members by slot, and answers whether a team is away. List and
// Require read the team rows and let LoadMembers add the hero ids and the lock. Set builds on
// Require, checks the whole new line-up, and only then replaces the stored one. Power and ToJson
// work from a Team that has already been loaded.
void TeamStore::CreateTeams(Storage::Transaction& tx, std::string const& userId)
{
    for (int number = 1; number <= Rules::TeamCount; ++number)
        tx.Execute("INSERT OR IGNORE INTO teams (id, user_id, number, name) VALUES (?1, ?2, ?3, ?4)", Ids::NewGuid(), userId, number,
            "Team " + std::to_string(number));
}

namespace {
// Expects a team with its id set and an empty hero list, since it appends. The lock is not stored
// with the team but derived from its expeditions.
void LoadMembers(Storage::Transaction& tx, Team& team)
{
    {
        auto rows = tx.Query("SELECT hero_id FROM team_members WHERE team_id = ?1 ORDER BY slot", team.id);
        while (rows.Next())
            team.heroIds.push_back(rows->Text(0));
    }
    // An expedition holds the team until it is collected, not merely until its time is over.
    auto away = tx.Query("SELECT 1 FROM expeditions WHERE team_id = ?1 AND collected = 0", team.id);
    if (away.Next())
        team.lockReason = Rules::TeamLockJourney;
}
} // namespace

std::vector<Team> TeamStore::List(Storage::Transaction& tx, std::string const& userId)
{
    std::vector<Team> teams;
    {
        // All team rows are read and the query is closed before LoadMembers starts its own queries
        // for each team.
        auto rows = tx.Query("SELECT id, number, name FROM teams WHERE user_id = ?1 ORDER BY number", userId);
        while (rows.Next())
            teams.push_back({ rows->Text(0), userId, rows->Int(1), rows->Text(2), {}, std::nullopt });
    }
    for (auto& team : teams)
        LoadMembers(tx, team);
    return teams;
}

Team TeamStore::Require(Storage::Transaction& tx, std::string const& userId, std::string const& teamId)
{
    Team team;
    {
        // The user id is part of the condition, so another player's team is refused just like an
        // unknown one.
        auto rows = tx.Query("SELECT id, number, name FROM teams WHERE id = ?1 AND user_id = ?2", Ids::NormalizeGuid(teamId), userId);
        if (!rows.Next())
            throw GameRefusal("team_not_found", "The team " + teamId + " is not yours.");
        team = { rows->Text(0), userId, rows->Int(1), rows->Text(2), {}, std::nullopt };
    }
    LoadMembers(tx, team);
    return team;
}

// Replaces the whole line-up instead of adding to it; an empty list leaves the team without
// heroes. All checks come before the first write, so a refusal leaves the stored team as it was.
Team TeamStore::Set(Storage::Transaction& tx, std::string const& userId, std::string const& teamId, std::string const& name,
    std::vector<std::string> const& heroIds)
{
    Team team = Require(tx, userId, teamId);
    if (team.lockReason)
        throw GameRefusal("team_locked", "The team is on an expedition and cannot be changed.");
    if (heroIds.size() > static_cast<size_t>(Rules::TeamSlots))
        throw GameRefusal("team_too_large", "A team holds at most five heroes.");
    std::set<std::string> seen;
    std::vector<std::string> ids;
    for (auto const& raw : heroIds) {
        // Normalised before the duplicate check, so two spellings of one id count as the same
        // hero.
        std::string id = Ids::NormalizeGuid(raw);
        if (!seen.insert(id).second)
            throw GameRefusal("duplicate_hero", "The hero " + id + " is listed twice.");
        // Called for its refusal alone; the returned hero is not needed.
        HeroStore::Require(tx, userId, id);
        auto other = HeroStore::TeamOf(tx, id);
        // Membership in this same team is allowed, because its rows are rewritten below. That is
        // what lets a caller reorder a team or keep part of it.
        if (other && *other != team.id)
            throw GameRefusal("hero_in_other_team", "The hero " + id + " is already in another team.");
        ids.push_back(id);
    }
    // An empty name keeps the current one.
    std::string newName = name.empty() ? team.name : name.substr(0, 64);
    tx.Execute("UPDATE teams SET name = ?1 WHERE id = ?2", newName, team.id);
    // Old rows go first so that the slots are free again: changing [a, b] to [b, a] reuses slots 0
    // and 1.
    tx.Execute("DELETE FROM team_members WHERE team_id = ?1", team.id);
    // Slots run from 0 without gaps in the order given, the order in which LoadMembers reads them
    // back.
    for (size_t slot = 0; slot < ids.size(); ++slot)
        tx.Execute(
            "INSERT INTO team_members (team_id, slot, hero_id) VALUES (?1, ?2, ?3)", team.id, static_cast<std::int64_t>(slot), ids[slot]);
    team.name = newName;
    team.heroIds = ids;
    return team;
}

std::int64_t TeamStore::Power(Storage::Transaction& tx, Team const& team)
{
    std::int64_t power = 0;
    for (auto const& id : team.heroIds)
        if (auto hero = HeroStore::Find(tx, team.userId, id))
            power += Rules::HeroPower(hero->Stats());
    return power;
}

nlohmann::json TeamStore::ToJson(Team const& team)
{
    return {
        { "userId", team.userId },
        { "teamId", team.id },
        { "name", team.name },
        { "assetIds", team.heroIds },
        { "lockReason", team.lockReason ? nlohmann::json(*team.lockReason) : nlohmann::json(nullptr) },
    };
}

} // namespace Realm::Game
