// IdentitySchema: users, codes and refresh tokens. Secrets are stored only as SHA-256 hashes.
#include "realm/identity/IdentitySchema.h"

namespace Realm::Identity {

// Supplies the single migration that creates the tables for settings, users, authorization codes
// and refresh tokens. Codes and refresh tokens are keyed by hash, so a lookup hashes the presented
// secret first. A refresh token belongs to a family, and revocation is stored on the family's row,
// which covers all its tokens at once.
std::vector<Storage::Migration> IdentityMigrations()
{
    // User names are unique regardless of ASCII letter case, so "Anna" and "anna" collide. An
    // empty google_email is NULL, which UNIQUE lets many users share.
    return {
        { "realm-0001-identity", R"sql(
CREATE TABLE realm_settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE users (
    id TEXT PRIMARY KEY,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    email TEXT NOT NULL,
    nickname TEXT NOT NULL,
    password_hash BLOB,
    password_salt BLOB,
    password_iterations INTEGER NOT NULL DEFAULT 0,
    google_email TEXT UNIQUE COLLATE NOCASE,
    failed_sign_ins INTEGER NOT NULL DEFAULT 0,
    locked_until_utc INTEGER NOT NULL DEFAULT 0,
    created_utc INTEGER NOT NULL
);
CREATE TABLE token_families (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    revoked INTEGER NOT NULL DEFAULT 0,
    created_utc INTEGER NOT NULL
);
CREATE TABLE authorization_codes (
    code_hash TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    client_id TEXT NOT NULL,
    redirect_uri TEXT NOT NULL,
    code_challenge TEXT NOT NULL,
    scope TEXT NOT NULL,
    expires_utc INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    family_id TEXT
);
CREATE TABLE refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    family_id TEXT NOT NULL REFERENCES token_families(id),
    user_id TEXT NOT NULL REFERENCES users(id),
    expires_utc INTEGER NOT NULL,
    rotated INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX refresh_tokens_family ON refresh_tokens(family_id);
)sql" },
    };
}

} // namespace Realm::Identity
