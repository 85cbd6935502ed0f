// Expeditions: start, list, complete.
#include "realm/game/Expeditions.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/HeroStore.h"
#include "realm/game/Ledger.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/GameRules.h"

namespace Realm::Game {

using nlohmann::json;

// Runs a team's expedition from its start, through the listing, to the payout. Start checks the
// difficulty, the team and its power, takes the energy and stores a row with the end time and the
// power. Complete reads that row back, decides success, pays FUR and experience, and saves the
// result in the same row. List and Complete share one column list and one JSON conversion, so both
// answer in the same shape. All writes go through the caller's transaction, so payment and row
// stand or fall together.
std::string Expeditions::Start(
    Storage::Transaction& tx, std::string const& userId, std::string const& teamId, std::string const& difficultyName, std::int64_t nowUnix)
{
    auto const* difficulty = Rules::FindExpeditionDifficulty(difficultyName);
    if (!difficulty)
        throw GameRefusal("unknown_difficulty", "There is no expedition \"" + difficultyName + "\".");
    if (!difficulty->enabled)
        throw GameRefusal("difficulty_disabled", "This expedition is closed.");
    Team team = TeamStore::Require(tx, userId, teamId);
    if (team.lockReason)
        throw GameRefusal("team_locked", "The team is already on an expedition.");
    if (team.heroIds.size() != static_cast<size_t>(Rules::TeamSlots))
        throw GameRefusal("team_incomplete", "Only a full team of five can go on an expedition.");
    std::int64_t power = TeamStore::Power(tx, team);
    // Both bounds are inclusive, and a difficulty without a maximum accepts any power from its
    // minimum up.
    if (power < difficulty->minTeamPower || (difficulty->maxTeamPower && power > *difficulty->maxTeamPower))
        throw GameRefusal("power_out_of_range", "The team's power " + std::to_string(power) + " does not fit this expedition.");
    // Energy is taken only after every check above has passed, so those refusals cost the player
    // nothing.
    Ledger::Debit(tx, userId, AccountKind::Main, "ENR", Amount::Whole(difficulty->energyRequired));
    std::string id = Ids::NewGuid();
    // The power is stored as it is now; Complete uses this figure, so later changes to the heroes
    // do not alter the odds.
    tx.Execute(
        "INSERT INTO expeditions (id, user_id, team_id, difficulty, start_utc, end_utc, team_power) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        id, userId, team.id, difficulty->name, nowUnix, nowUnix + static_cast<std::int64_t>(difficulty->durationSeconds), power);
    return id;
}

namespace {
json ToJson(Storage::Statement const& row)
{
    // Until completion the reward column is null, and the client gets the same three keys with
    // empty arrays.
    json reward = row.IsNull(6) ? json { { "userSums", json::array() }, { "assetSums", json::array() }, { "assets", json::array() } }
                                : json::parse(row.Text(6));
    return {
        { "expeditionId", row.Text(0) },
        { "startUtc", row.Int64(1) },
        { "endUtc", row.Int64(2) },
        { "teamId", row.Text(3) },
        { "isSuccessful", row.IsNull(5) ? json(nullptr) : json(row.Int64(5) != 0) },
        { "reward", std::move(reward) },
        { "difficulty", row.Text(4) },
    };
}
// ToJson reads these columns by position, so a change in their order must be made there too. The
// trailing space lets callers append their WHERE clause directly.
constexpr char const* Columns = "SELECT id, start_utc, end_utc, team_id, difficulty, is_successful, reward, team_power FROM expeditions ";
} // namespace

std::vector<json> Expeditions::List(Storage::Transaction& tx, std::string const& userId)
{
    std::vector<json> list;
    // Completed expeditions drop out of the list, since Complete sets collected to 1.
    auto rows = tx.Query(std::string(Columns) + "WHERE user_id = ?1 AND collected = 0 ORDER BY start_utc", userId);
    while (rows.Next())
        list.push_back(ToJson(*rows));
    return list;
}

json Expeditions::Complete(
    Storage::Transaction& tx, std::string const& userId, std::string const& expeditionId, std::int64_t nowUnix, Rules::SeededRandom& random)
{
    // Start stores ids in lower case, so an id sent in upper case would otherwise match no row.
    std::string id = Ids::NormalizeGuid(expeditionId);
    std::string teamId, difficultyName;
    std::int64_t endUtc = 0, power = 0, collected = 0;
    {
        // Matching the user as well makes another player's expedition look the same as one that
        // does not exist.
        auto rows = tx.Query(
            "SELECT team_id, difficulty, end_utc, team_power, collected FROM expeditions WHERE id = ?1 AND user_id = ?2", id, userId);
        if (!rows.Next())
            throw GameRefusal("expedition_not_found", "There is no expedition " + expeditionId + ".");
        teamId = rows->Text(0);
        difficultyName = rows->Text(1);
        endUtc = rows->Int64(2);
        power = rows->Int64(3);
        collected = rows->Int64(4);
    }
    // This stops a repeated call from paying the reward twice.
    if (collected)
        throw GameRefusal("expedition_completed", "This expedition's reward has already been collected.");
    // Completion is allowed from the exact end second: with an end of 1000, a call at 999 is told
    // 1 second remains and one at 1000 goes on.
    if (nowUnix < endUtc)
        throw GameRefusal("expedition_running", "The expedition ends in " + std::to_string(endUtc - nowUnix) + " seconds.");
    auto const* difficulty = Rules::FindExpeditionDifficulty(difficultyName);
    // If the difficulty is no longer in the rules, the short circuit makes no random draw and the
    // expedition counts as failed. It is still marked collected below, with an empty reward.
    bool success = difficulty && Rules::ExpeditionSucceeds(*difficulty, power, random);

    json userSums = json::array(), assetSums = json::array();
    if (difficulty) {
        if (success) {
            Ledger::Credit(tx, userId, AccountKind::Main, "FUR", Amount::Whole(difficulty->furReward));
            userSums.push_back({ { "currency", "FUR" }, { "sum", difficulty->furReward } });
        }
        // Experience is worked out for failure as well as success, whereas FUR is paid on success
        // alone.
        Amount experience = Rules::ExpeditionExperience(*difficulty, success);
        Team team = TeamStore::Require(tx, userId, teamId);
        // The team is read as it stands now, not as it was at the start, and a hero that can't be
        // found is skipped without losing the others their share.
        for (auto const& heroId : team.heroIds)
            if (auto hero = HeroStore::Find(tx, userId, heroId)) {
                hero->experience = hero->experience + experience;
                HeroStore::Save(tx, *hero);
                assetSums.push_back({ { "sum", { { "currency", "EXP" }, { "sum", experience.ToJson() } } }, { "assetId", hero->id } });
            }
    }
    json reward = { { "userSums", userSums }, { "assetSums", assetSums }, { "assets", json::array() } };
    tx.Execute("UPDATE expeditions SET collected = 1, is_successful = ?1, reward = ?2 WHERE id = ?3", success, reward.dump(), id);
    // Reading the row back builds the answer from what was stored, including the reward text just
    // written.
    auto rows = tx.Query(std::string(Columns) + "WHERE id = ?1", id);
    rows.Next();
    return ToJson(*rows);
}

} // namespace Realm::Game
