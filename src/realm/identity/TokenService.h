// TokenService: issues and checks the realm's access tokens and the development Google ID tokens.
#pragma once

#include "platform/crypto/Bytes.h"
#include "realm/common/Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Realm::Identity {

struct AccessClaims {
    std::string userId;
    std::string provider; // "Velmira" or "Google"
    std::int64_t expiresUtc = 0;
};

struct IssuedToken {
    std::string token;
    std::chrono::seconds expiresIn {};
};

// The development Google issuer's remembered account, used for silent renewal.
struct GoogleAccount {
    std::string userId;
    std::string email;
};

struct TokenServiceOptions {
    std::string issuer; // realm URL + "/identity"
    std::string audience = "runeholm-api";
    std::string googleIssuer; // realm URL + "/identity/dev-google"
    std::string googleAudience; // the game's Google web client id
    std::chrono::seconds accessTokenLifetime = std::chrono::hours(1);
    // The remembered development Google account lives as long as a refresh token.
    std::chrono::seconds googleAccountLifetime = std::chrono::days(30);
};

// Thread-safe after construction (all members are read-only). Verify checks the signature, the
// algorithm, "exp" and (when present) "nbf" against the clock, "iss" and "aud"; a token that fails
// any of them is refused.
class TokenService {
public:
    TokenService(Platform::Crypto::Bytes realmKey, Platform::Crypto::Bytes googleKey, TokenServiceOptions options, IClock const& clock);

    IssuedToken IssueAccessToken(std::string const& userId) const;
    IssuedToken IssueGoogleIdToken(std::string const& userId, std::string const& email) const;
    std::optional<AccessClaims> VerifyAccessToken(std::string_view token) const;
    // Proof of the remembered account, with its own lifetime; never accepted as an access token.
    std::string IssueGoogleAccountToken(std::string const& userId, std::string const& email) const;
    std::optional<GoogleAccount> VerifyGoogleAccountToken(std::string_view token) const;

    TokenServiceOptions const& Options() const { return _options; }

private:
    Platform::Crypto::Bytes _realmKey;
    Platform::Crypto::Bytes _googleKey;
    TokenServiceOptions _options;
    IClock const& _clock;
};

} // namespace Realm::Identity
