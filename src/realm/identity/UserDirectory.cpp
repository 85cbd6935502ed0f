// UserDirectory: user rows, password checks and the sign-in throttle.
#include "realm/identity/UserDirectory.h"

#include "realm/common/Ids.h"
#include "realm/identity/PasswordHasher.h"
#include "platform/crypto/Random.h"

#include <algorithm>

namespace Realm::Identity {

namespace {
// Creates users and checks their passwords against the users table. Both ways of creating one end
// in Insert, which writes the row and calls the provisioner in the caller's transaction.
// CheckPassword does its own read and wraps the throttle around it: wait first, derive one key,
// then book the result. Names chosen at registration are held to ASCII by explicit ranges, so the
// locale plays no part.
bool ValidName(std::string const& name)
{
    if (name.size() < 3 || name.size() > 32)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}
} // namespace

// The decoy has the sizes PasswordHasher::Hash produces, 16 bytes of salt and 32 of key. The
// iteration count must be above zero, since Verify returns without deriving when it is zero.
UserDirectory::UserDirectory(IClock const& clock, unsigned pbkdf2Iterations, IPlayerProvisioner& provisioner)
    : _clock(clock)
    , _iterations(pbkdf2Iterations)
    , _provisioner(provisioner)
    , _throttle(clock)
    // Random bytes match no password, and checking against them costs the one derivation a real
    // account costs; no derivation is needed to make them.
    , _decoy { Platform::Crypto::RandomBytes(16), Platform::Crypto::RandomBytes(32), pbkdf2Iterations }
{
}

std::string UserDirectory::CreateUser(
    Storage::Transaction& tx, std::string const& username, std::string const& password, std::string const& email) const
{
    if (!ValidName(username))
        throw UserError("The user name must be 3 to 32 letters, digits, '.', '_' or '-'.");
    if (password.size() < 4)
        throw UserError("The password must be at least 4 characters long.");
    // Looked up last, as the checks before it need no database. Each UserError leaves before
    // anything is written.
    if (FindByName(tx, username))
        throw UserError("This user name is taken.");
    return Insert(tx, username, email, &password, nullptr);
}

std::string UserDirectory::FindOrCreateGoogleUser(Storage::Transaction& tx, std::string const& email) const
{
    {
        // The braces destroy this result before the name lookups and the insert use the same
        // transaction.
        auto rows = tx.Query("SELECT id FROM users WHERE google_email = ?1", email);
        if (rows.Next())
            return rows->Text(0);
    }
    // The part before '@' is used, so "ann" gives "google-ann"; without an '@', find returns npos
    // and the whole string is taken.
    std::string base = "google-" + email.substr(0, email.find('@'));
    std::string name = base;
    // Different addresses can share that first part. With "google-ann" and "google-ann2" taken,
    // the loop ends on "google-ann3".
    for (int n = 2; FindByName(tx, name); ++n)
        name = base + std::to_string(n);
    return Insert(tx, name, email, nullptr, &email);
}

std::string UserDirectory::Insert(Storage::Transaction& tx, std::string const& username, std::string const& email,
    std::string const* password, std::string const* googleEmail) const
{
    std::string id = Ids::NewGuid();
    // Both stay empty for a user without a password; CheckPassword relies on finding a null hash
    // for such a row.
    std::optional<Storage::Blob> hash, salt;
    unsigned iterations = 0;
    if (password) {
        PasswordHash hashed = PasswordHasher::Hash(*password, _iterations);
        hash = hashed.hash;
        salt = hashed.salt;
        iterations = hashed.iterations;
    }
    std::optional<std::string> google;
    if (googleEmail)
        google = *googleEmail;
    // The user name is bound twice, as it also serves as the first nickname.
    tx.Execute("INSERT INTO users (id, username, email, nickname, password_hash, password_salt, password_iterations, "
               "google_email, created_utc) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        id, username, email, username, hash, salt, static_cast<std::int64_t>(iterations), google, _clock.NowSeconds());
    // Called after the insert, so the provisioner can count on the user row being there in the
    // same transaction.
    _provisioner.Provision(tx, id);
    return id;
}

SignInResult UserDirectory::CheckPassword(
    Storage::Database& db, std::string const& address, std::string const& username, std::string const& password)
{
    // During a wait even the right password is refused, and neither the database nor the key
    // derivation is touched.
    if (auto wait = _throttle.Wait(address, username); wait > std::chrono::seconds::zero())
        return { SignInOutcome::Throttled, {}, wait };
    struct Stored {
        std::string id;
        PasswordHash hash;
    };
    // The read only copies the row out, so the slow derivation runs after it has finished.
    auto stored = db.Read([&](Storage::Transaction& tx) -> std::optional<Stored> {
        auto rows = tx.Query("SELECT id, password_hash, password_salt, password_iterations FROM users WHERE username = ?1", username);
        if (!rows.Next())
            return std::nullopt;
        Stored result;
        result.id = rows->Text(0);
        if (rows->IsNull(1))
            return result; // a Google-only user has no password
        result.hash.hash = rows->Bytes(1);
        result.hash.salt = rows->Bytes(2);
        result.hash.iterations = static_cast<unsigned>(rows->Int64(3));
        return result;
    });
    // One key derivation whatever the name, so timing does not tell which names exist.
    bool const usable = stored && stored->hash.iterations != 0 && !stored->hash.hash.empty();
    // Verify stands before "&& usable" so that short-circuiting cannot skip the derivation. The
    // final usable keeps a check against the decoy from ever signing anyone in.
    bool const right = PasswordHasher::Verify(password, usable ? stored->hash : _decoy) && usable;
    if (right) {
        _throttle.Succeeded(address, username);
        return { SignInOutcome::Success, stored->id };
    }
    // The failure that starts a wait is itself answered as Throttled: the first four give
    // WrongCredentials, the fifth gives Throttled with 30 seconds.
    if (auto wait = _throttle.Failed(address, username); wait > std::chrono::seconds::zero())
        return { SignInOutcome::Throttled, {}, wait };
    return { SignInOutcome::WrongCredentials };
}

std::optional<std::string> UserDirectory::FindByName(Storage::Transaction& tx, std::string const& username) const
{
    auto rows = tx.Query("SELECT id FROM users WHERE username = ?1", username);
    if (rows.Next())
        return rows->Text(0);
    return std::nullopt;
}

std::vector<UserSummary> UserDirectory::List(Storage::Transaction& tx) const
{
    std::vector<UserSummary> users;
    auto rows = tx.Query("SELECT id, username, email, nickname, created_utc FROM users ORDER BY created_utc, username");
    // Creation times are whole seconds, so the user name settles the order of users made in the
    // same second.
    while (rows.Next())
        users.push_back({ rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), rows->Int64(4) });
    return users;
}

} // namespace Realm::Identity
