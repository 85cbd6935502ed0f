// UserDirectory: user rows, password checks and the sign-in throttle.
#include "realm/identity/UserDirectory.h"

#include "realm/common/Ids.h"
#include "realm/identity/PasswordHasher.h"

#include <algorithm>

namespace Realm::Identity {

namespace {
bool ValidName(std::string const& name)
{
    if (name.size() < 3 || name.size() > 32)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}
} // namespace

UserDirectory::UserDirectory(IClock const& clock, unsigned pbkdf2Iterations, IPlayerProvisioner& provisioner)
    : _clock(clock)
    , _iterations(pbkdf2Iterations)
    , _provisioner(provisioner)
{
}

std::string UserDirectory::CreateUser(Storage::Transaction& tx, std::string const& username, std::string const& password,
    std::string const& email) const
{
    if (!ValidName(username))
        throw UserError("The user name must be 3 to 32 letters, digits, '.', '_' or '-'.");
    if (password.size() < 4)
        throw UserError("The password must be at least 4 characters long.");
    if (FindByName(tx, username))
        throw UserError("This user name is taken.");
    return Insert(tx, username, email, &password, nullptr);
}

std::string UserDirectory::FindOrCreateGoogleUser(Storage::Transaction& tx, std::string const& email) const
{
    {
        auto rows = tx.Query("SELECT id FROM users WHERE google_email = ?1", email);
        if (rows.Next())
            return rows->Text(0);
    }
    std::string base = "google-" + email.substr(0, email.find('@'));
    std::string name = base;
    for (int n = 2; FindByName(tx, name); ++n)
        name = base + std::to_string(n);
    return Insert(tx, name, email, nullptr, &email);
}

std::string UserDirectory::Insert(Storage::Transaction& tx, std::string const& username, std::string const& email,
    std::string const* password, std::string const* googleEmail) const
{
    std::string id = Ids::NewGuid();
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
    tx.Execute("INSERT INTO users (id, username, email, nickname, password_hash, password_salt, password_iterations, "
               "google_email, created_utc) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        id, username, email, username, hash, salt, static_cast<std::int64_t>(iterations), google, _clock.NowSeconds());
    _provisioner.Provision(tx, id);
    return id;
}

SignInResult UserDirectory::CheckPassword(Storage::Database& db, std::string const& username, std::string const& password) const
{
    struct Stored {
        std::string id;
        PasswordHash hash;
        std::int64_t lockedUntil = 0;
    };
    auto stored = db.Read([&](Storage::Transaction& tx) -> std::optional<Stored> {
        auto rows = tx.Query("SELECT id, password_hash, password_salt, password_iterations, locked_until_utc "
                             "FROM users WHERE username = ?1",
            username);
        if (!rows.Next())
            return std::nullopt;
        Stored result;
        result.id = rows->Text(0);
        result.hash.hash = rows->Bytes(1);
        result.hash.salt = rows->Bytes(2);
        result.hash.iterations = static_cast<unsigned>(rows->Int64(3));
        result.lockedUntil = rows->Int64(4);
        return result;
    });
    if (!stored) {
        // Same work as for a real account, so timing does not tell which names exist.
        PasswordHasher::Verify(password, PasswordHasher::Hash("", _iterations));
        return { SignInOutcome::WrongCredentials };
    }
    std::int64_t now = _clock.NowSeconds();
    if (stored->lockedUntil > now)
        return { SignInOutcome::Throttled, {}, std::chrono::seconds(stored->lockedUntil - now) };
    bool right = PasswordHasher::Verify(password, stored->hash);
    return db.Write([&](Storage::Transaction& tx) -> SignInResult {
        std::int64_t failures = 0, lockedUntil = 0;
        {
            auto rows = tx.Query("SELECT failed_sign_ins, locked_until_utc FROM users WHERE id = ?1", stored->id);
            if (!rows.Next())
                return { SignInOutcome::WrongCredentials };
            failures = rows->Int64(0);
            lockedUntil = rows->Int64(1);
        }
        // Another attempt may have locked the account while the key was being derived.
        if (lockedUntil > now)
            return { SignInOutcome::Throttled, {}, std::chrono::seconds(lockedUntil - now) };
        if (right) {
            tx.Execute("UPDATE users SET failed_sign_ins = 0, locked_until_utc = 0 WHERE id = ?1", stored->id);
            return { SignInOutcome::Success, stored->id };
        }
        ++failures;
        std::chrono::seconds lock {};
        if (failures > FreeFailures) {
            int doublings = static_cast<int>(std::min<std::int64_t>(failures - FreeFailures - 1, 10));
            lock = std::min(LongestLock, FirstLock * (std::int64_t { 1 } << doublings));
        }
        bool const locked = lock > std::chrono::seconds::zero();
        tx.Execute("UPDATE users SET failed_sign_ins = ?1, locked_until_utc = ?2 WHERE id = ?3", failures,
            locked ? now + lock.count() : 0, stored->id);
        return { locked ? SignInOutcome::Throttled : SignInOutcome::WrongCredentials, {}, lock };
    });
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
    while (rows.Next())
        users.push_back({ rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), rows->Int64(4) });
    return users;
}

} // namespace Realm::Identity
