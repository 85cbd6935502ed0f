// UserDirectory: creating users, checking passwords with per-account throttling, finding users.
#pragma once

#include "realm/common/Clock.h"
#include "realm/identity/IPlayerProvisioner.h"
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

// Failed sign-ins are counted per account; from the fifth on, the account refuses every attempt
// (even a right one) for a while that doubles with each further failure, up to 15 minutes.
class UserDirectory {
public:
    UserDirectory(IClock const& clock, unsigned pbkdf2Iterations, IPlayerProvisioner& provisioner);

    // Throws UserError for an invalid or taken name, or a password that is too short.
    std::string CreateUser(Storage::Transaction& tx, std::string const& username, std::string const& password,
        std::string const& email) const;
    // A user signed in through the development Google issuer, found or made by e-mail address.
    std::string FindOrCreateGoogleUser(Storage::Transaction& tx, std::string const& email) const;
    // Reads the account, derives the key outside any transaction (it is slow on purpose, and must
    // not hold the writer lock), then books the outcome in a short write.
    SignInResult CheckPassword(Storage::Database& db, std::string const& username, std::string const& password) const;
    std::optional<std::string> FindByName(Storage::Transaction& tx, std::string const& username) const;
    std::vector<UserSummary> List(Storage::Transaction& tx) const;

    static constexpr int FreeFailures = 4;
    static constexpr std::chrono::seconds FirstLock { 30 };
    static constexpr std::chrono::seconds LongestLock = std::chrono::minutes(15);

private:
    std::string Insert(Storage::Transaction& tx, std::string const& username, std::string const& email,
        std::string const* password, std::string const* googleEmail) const;

    IClock const& _clock;
    unsigned _iterations;
    IPlayerProvisioner& _provisioner;
};

} // namespace Realm::Identity
