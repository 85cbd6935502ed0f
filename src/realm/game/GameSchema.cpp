// GameSchema: amounts are whole ten-thousandths (Amount::Units); balances can never go negative.
#include "realm/game/GameSchema.h"

namespace Realm::Game {

// Supplies the game's tables as a list of named SQL scripts, first the main set and then the
// client settings. Accounts, heroes, teams and other rows owned by a player refer to users(id), a
// table neither script creates. Ledger works on accounts and balances, HeroStore on heroes and
// team_members, and Maintenance on its single row. A hero's being away is not stored in heroes: it
// follows from a team_members row whose team has an expedition with collected = 0. Those classes
// name the columns in their own SQL text, so a renamed column has to change there too.
std::vector<Storage::Migration> GameMigrations()
{
    // Several constraints are part of how the stores work, not just checks. UNIQUE (user_id, kind)
    // makes the INSERT OR IGNORE in Ledger::OpenAccounts skip accounts that exist, and the key
    // (account_id, currency) is the conflict target of Ledger::Credit. UNIQUE on
    // team_members.hero_id keeps a hero in at most one team, so HeroStore::TeamOf needs to read
    // one row only. CHECK (id = 1) holds maintenance to one row. The index heroes_by_user matches
    // both the ordered list and the search for the highest seq.
    return {
        { "realm-0002-game", R"sql(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    kind TEXT NOT NULL,
    UNIQUE (user_id, kind)
);
CREATE TABLE balances (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    currency TEXT NOT NULL,
    units INTEGER NOT NULL CHECK (units >= 0),
    PRIMARY KEY (account_id, currency)
);
CREATE TABLE hero_names (
    name TEXT PRIMARY KEY,
    race TEXT NOT NULL,
    rarity TEXT NOT NULL,
    ability TEXT NOT NULL,
    ord INTEGER NOT NULL,
    title_en TEXT NOT NULL, title_ru TEXT NOT NULL, title_zhs TEXT NOT NULL, title_zht TEXT NOT NULL
);
CREATE TABLE abilities (
    name TEXT PRIMARY KEY,
    ord INTEGER NOT NULL,
    title_en TEXT NOT NULL, title_ru TEXT NOT NULL, title_zhs TEXT NOT NULL, title_zht TEXT NOT NULL,
    description_en TEXT NOT NULL, description_ru TEXT NOT NULL, description_zhs TEXT NOT NULL, description_zht TEXT NOT NULL
);
CREATE TABLE heroes (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    seq INTEGER NOT NULL,
    name TEXT NOT NULL,
    race TEXT NOT NULL,
    ability TEXT NOT NULL,
    rarity TEXT NOT NULL,
    multiplier REAL NOT NULL,
    evo_level INTEGER NOT NULL,
    level INTEGER NOT NULL,
    experience_units INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX heroes_by_user ON heroes(user_id, seq);
CREATE TABLE teams (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    number INTEGER NOT NULL,
    name TEXT NOT NULL,
    UNIQUE (user_id, number)
);
CREATE TABLE team_members (
    team_id TEXT NOT NULL REFERENCES teams(id),
    slot INTEGER NOT NULL,
    hero_id TEXT NOT NULL UNIQUE REFERENCES heroes(id),
    PRIMARY KEY (team_id, slot)
);
CREATE TABLE packages (
    id TEXT PRIMARY KEY,
    category TEXT NOT NULL,
    ord INTEGER NOT NULL,
    enabled INTEGER NOT NULL,
    title_en TEXT NOT NULL, title_ru TEXT NOT NULL, title_zhs TEXT NOT NULL, title_zht TEXT NOT NULL,
    cost TEXT NOT NULL,
    rewards TEXT NOT NULL
);
CREATE TABLE expeditions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    team_id TEXT NOT NULL REFERENCES teams(id),
    difficulty TEXT NOT NULL,
    start_utc INTEGER NOT NULL,
    end_utc INTEGER NOT NULL,
    team_power INTEGER NOT NULL,
    collected INTEGER NOT NULL DEFAULT 0,
    is_successful INTEGER,
    reward TEXT
);
CREATE INDEX expeditions_by_user ON expeditions(user_id, collected);
CREATE TABLE pve_sessions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    team_id TEXT NOT NULL REFERENCES teams(id),
    difficulty TEXT NOT NULL,
    energy_units INTEGER NOT NULL,
    multiplier REAL NOT NULL,
    token_hash TEXT NOT NULL UNIQUE,
    status TEXT NOT NULL DEFAULT 'created',
    created_utc INTEGER NOT NULL,
    ended_utc INTEGER,
    reward TEXT
);
CREATE INDEX pve_sessions_by_user ON pve_sessions(user_id, status);
CREATE TABLE maintenance (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    not_before_ticks INTEGER NOT NULL,
    not_after_ticks INTEGER NOT NULL,
    is_started INTEGER NOT NULL
);
CREATE TABLE chest_state (
    user_id TEXT PRIMARY KEY REFERENCES users(id),
    last_conversion_utc INTEGER NOT NULL
);
CREATE TABLE realm_outbox (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    payload TEXT NOT NULL
);
)sql" },
        { "realm-0003-client-settings", R"sql(
CREATE TABLE client_settings (
    entry TEXT PRIMARY KEY,
    string_value TEXT NOT NULL
);
)sql" },
    };
}

} // namespace Realm::Game
