// PveSessions: start and find.
#include "realm/game/PveSessions.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/Ledger.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/GameRules.h"

namespace Realm::Game {

// Opens battle sessions paid for with energy and finds them again. Start runs its checks of
// difficulty, multiplier and team before it debits the energy, then inserts the row and returns
// the session id with the plain token. FindByToken serves a caller that holds that token, while
// Find serves a player who knows the session id. All three work on the caller's transaction.
StartedSession PveSessions::Start(Storage::Transaction& tx, std::string const& userId, std::string const& teamId,
    std::string const& difficultyName, double energySum, std::int64_t nowUnix)
{
    auto const* difficulty = Rules::FindPveDifficulty(difficultyName);
    if (!difficulty)
        throw GameRefusal("unknown_difficulty", "There is no battle difficulty \"" + difficultyName + "\".");
    if (!difficulty->enabled)
        throw GameRefusal("difficulty_disabled", "This difficulty cannot be chosen now.");
    // The energy sum itself selects the multiplier, so a sum that the rules don't list is refused
    // instead of rounded to a near one.
    auto multiplier = Rules::MultiplierForEnergy(energySum);
    if (!multiplier)
        throw GameRefusal(
            "unknown_multiplier", "No energy multiplier costs " + Amount::FromDouble(energySum).value_or(Amount()).ToString() + ".");
    Team team = TeamStore::Require(tx, userId, teamId);
    if (team.heroIds.empty())
        throw GameRefusal("team_empty", "The team has no heroes.");
    if (team.lockReason)
        throw GameRefusal("team_locked", "The team is on an expedition.");
    Amount energy = Amount::FromDouble(energySum).value_or(Amount());
    // The last step before the row is written, so a refused difficulty, multiplier or team costs
    // no energy.
    Ledger::Debit(tx, userId, AccountKind::Main, "ENR", energy);
    StartedSession started { Ids::NewGuid(), Ids::NewSecret() };
    // Energy is stored in Amount's units, and FindByToken converts it back. Status is not among
    // the columns, so a new row depends on the table's default for it.
    tx.Execute("INSERT INTO pve_sessions (id, user_id, team_id, difficulty, energy_units, multiplier, token_hash, created_utc) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        started.sessionId, userId, team.id, difficulty->name, energy.Units(), *multiplier, Ids::HashSecret(started.token), nowUnix);
    return started;
}

std::optional<PveSession> PveSessions::FindByToken(Storage::Transaction& tx, std::string const& token)
{
    // The table holds hashes, so the presented token must go through the same HashSecret as in
    // Start. No user id is asked for: the token alone selects the session.
    auto rows = tx.Query("SELECT id, user_id, team_id, difficulty, energy_units, multiplier, status, created_utc FROM pve_sessions "
                         "WHERE token_hash = ?1",
        Ids::HashSecret(token));
    if (!rows.Next())
        return std::nullopt;
    return PveSession { rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), Amount::FromUnits(rows->Int64(4)).ToDouble(),
        rows->Double(5), rows->Text(6), rows->Int64(7) };
}

nlohmann::json PveSessions::Find(Storage::Transaction& tx, std::string const& userId, std::string const& sessionId)
{
    // Filtering by user as well gives another player's session the same refusal as one that
    // doesn't exist.
    auto rows = tx.Query(
        "SELECT id, team_id, difficulty, reward FROM pve_sessions WHERE id = ?1 AND user_id = ?2", Ids::NormalizeGuid(sessionId), userId);
    if (!rows.Next())
        throw GameRefusal("session_not_found", "There is no battle session " + sessionId + ".");
    nlohmann::json session = { { "id", rows->Text(0) }, { "teamId", rows->Text(1) }, { "difficulty", rows->Text(2) } };
    // The column is null until a reward has been written, and is then passed on as JSON null.
    session["reward"] = rows->IsNull(3) ? nlohmann::json(nullptr) : nlohmann::json::parse(rows->Text(3));
    return session;
}

} // namespace Realm::Game
