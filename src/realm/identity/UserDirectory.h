// UserDirectory: creating users, checking passwords behind the sign-in throttle, finding users.
#pragma once

#include "realm/common/Clock.h"
#include "realm/identity/IPlayerProvisioner.h"
#include "realm/identity/PasswordHasher.h"
#include "realm/identity/SignInThrottle.h"
#include "realm/storage/Database.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Realm::Identity {

struct UserSummary {
    std::string id;
    std::string username;
    std::string email;
    std::string nickname;
    std::int64_t createdUtc = 0;
};

enum class SignInOutcome { Success, WrongCredentials, Throttled };

struct SignInResult {
    SignInOutcome outcome = SignInOutcome::WrongCredentials;
    std::string userId;
    std::chrono::seconds retryAfter {};
};

class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Failed sign-ins are throttled per client address and name (SignInThrottle). An unknown name and a
// wrong password cost one key derivation each and give the same answer.
class UserDirectory {
public:
    UserDirectory(IClock const& clock, unsigned pbkdf2Iterations, IPlayerProvisioner& provisioner);

    // Throws UserError for an invalid or taken name, or a password that is too short.
    std::string CreateUser(
        Storage::Transaction& tx, std::string const& username, std::string const& password, std::string const& email) const;
    // A user signed in through the development Google issuer, found or made by e-mail address.
    std::string FindOrCreateGoogleUser(Storage::Transaction& tx, std::string const& email) const;
    // Asks the throttle, reads the account, then derives the key outside any transaction (it is
    // slow on purpose). `address` is the client's network address.
    SignInResult CheckPassword(Storage::Database& db, std::string const& address, std::string const& username, std::string const& password);
    std::optional<std::string> FindByName(Storage::Transaction& tx, std::string const& username) const;
    std::vector<UserSummary> List(Storage::Transaction& tx) const;

private:
    std::string Insert(Storage::Transaction& tx, std::string const& username, std::string const& email, std::string const* password,
        std::string const* googleEmail) const;

    IClock const& _clock;
    unsigned _iterations;
    IPlayerProvisioner& _provisioner;
    SignInThrottle _throttle;
    PasswordHash _decoy; // what an unknown name is checked against, at the current iteration count
};

} // namespace Realm::Identity
