// TokenService: JWT claims of the realm's two issuers.
#include "realm/identity/TokenService.h"

#include "realm/common/Ids.h"
#include "realm/identity/Jwt.h"

namespace Realm::Identity {

// Signs claims as JWTs and checks them again, for two issuers told apart by their keys.
// VerifyAccessToken takes tokens of both issuers, while the remembered-account tokens share the
// Google key and are kept apart by their audience. Times are whole seconds from the injected
// clock, and nothing changes after construction.
TokenService::TokenService(
    Platform::Crypto::Bytes realmKey, Platform::Crypto::Bytes googleKey, TokenServiceOptions options, IClock const& clock)
    : _realmKey(std::move(realmKey))
    , _googleKey(std::move(googleKey))
    , _options(std::move(options))
    , _clock(clock)
{
}

IssuedToken TokenService::IssueAccessToken(std::string const& userId) const
{
    std::int64_t now = _clock.NowSeconds();
    nlohmann::json payload = {
        { "sub", userId },
        { "iat", now },
        { "nbf", now },
        { "exp", now + _options.accessTokenLifetime.count() },
        { "iss", _options.issuer },
        { "aud", _options.audience },
        { "scope", "runeholm offline_access" },
        { "jti", Ids::NewGuid() },
    };
    // The lifetime handed back is the one added to "iat" for "exp", so the caller's expiry and the
    // token's agree.
    return { Jwt::Sign(payload, _realmKey), _options.accessTokenLifetime };
}

IssuedToken TokenService::IssueGoogleIdToken(std::string const& userId, std::string const& email) const
{
    std::int64_t now = _clock.NowSeconds();
    // No "nbf" is written here; VerifyAccessToken treats a missing one as already valid.
    nlohmann::json payload = {
        { "sub", userId },
        { "email", email },
        { "email_verified", true },
        { "iat", now },
        { "exp", now + _options.accessTokenLifetime.count() },
        { "iss", _options.googleIssuer },
        { "aud", _options.googleAudience },
    };
    return { Jwt::Sign(payload, _googleKey), _options.accessTokenLifetime };
}

std::optional<AccessClaims> TokenService::VerifyAccessToken(std::string_view token) const
{
    // Each issuer signs with its own key; a token belongs to the issuer whose key verifies it.
    for (int issuer = 0; issuer < 2; ++issuer) {
        bool google = issuer == 1;
        // A signature mismatch only moves on to the next key. Once a key has matched, a bad claim
        // refuses the token outright.
        auto payload = Jwt::Verify(token, google ? _googleKey : _realmKey);
        if (!payload)
            continue;
        // A missing or non-string claim reads as empty, so an "aud" given as an array is compared
        // as "" instead of throwing.
        auto text = [&](char const* name) {
            auto found = payload->find(name);
            return found != payload->end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        auto exp = payload->find("exp");
        if (exp == payload->end() || !exp->is_number_integer())
            return std::nullopt;
        // The expiry second itself is too late: a token issued at 1000 for 3600 seconds works
        // through 4599 and is refused at 4600.
        if (exp->get<std::int64_t>() <= _clock.NowSeconds())
            return std::nullopt;
        // An "nbf" equal to the current second passes, so a new access token is usable at once;
        // one of the wrong type is refused.
        if (auto nbf = payload->find("nbf");
            nbf != payload->end() && (!nbf->is_number_integer() || nbf->get<std::int64_t>() > _clock.NowSeconds()))
            return std::nullopt;
        if (text("iss") != (google ? _options.googleIssuer : _options.issuer))
            return std::nullopt;
        if (text("aud") != (google ? _options.googleAudience : _options.audience))
            return std::nullopt;
        std::string subject = text("sub");
        if (subject.empty())
            return std::nullopt;
        // The provider follows from the key that verified the token, not from a claim.
        return AccessClaims { subject, google ? "Google" : "Velmira", exp->get<std::int64_t>() };
    }
    return std::nullopt;
}

namespace {
// Must differ from googleAudience, because both kinds of token carry the same issuer and key.
constexpr char const* AccountAudience = "dev-google-account";
}

std::string TokenService::IssueGoogleAccountToken(std::string const& userId, std::string const& email) const
{
    std::int64_t now = _clock.NowSeconds();
    nlohmann::json payload = {
        { "sub", userId },
        { "email", email },
        { "iat", now },
        { "exp", now + _options.googleAccountLifetime.count() },
        { "iss", _options.googleIssuer },
        { "aud", AccountAudience },
    };
    return Jwt::Sign(payload, _googleKey);
}

std::optional<GoogleAccount> TokenService::VerifyGoogleAccountToken(std::string_view token) const
{
    auto payload = Jwt::Verify(token, _googleKey);
    if (!payload || payload->value("aud", "") != AccountAudience || payload->value("iss", "") != _options.googleIssuer)
        return std::nullopt;
    // Same boundary as for access tokens: expired as soon as the clock reaches "exp".
    auto exp = payload->find("exp");
    if (exp == payload->end() || !exp->is_number_integer() || exp->get<std::int64_t>() <= _clock.NowSeconds())
        return std::nullopt;
    std::string subject = payload->value("sub", "");
    if (subject.empty())
        return std::nullopt;
    // A missing email comes back empty and the account still counts; a missing subject was refused
    // above.
    return GoogleAccount { subject, payload->value("email", "") };
}

} // namespace Realm::Identity
