// TokenService: the claims an access token must satisfy, "nbf" among them.
#include "platform/crypto/Random.h"
#include "realm/common/Clock.h"
#include "realm/identity/Jwt.h"
#include "realm/identity/TokenService.h"

#include <gtest/gtest.h>

using Realm::Identity::Jwt;
using Realm::Identity::TokenService;

// Signs access tokens by hand with the service's own key and checks which "nbf" values the service
// accepts. The other claims stay valid throughout, so the result depends on "nbf" alone. Time
// stands still until the test moves the clock, which makes the exact boundary testable.
TEST(TokenService, AnAccessTokenIsRefusedBeforeItsNotBeforeTimeOrWithAMalformedOne)
{
    Realm::ManualClock clock;
    auto key = Platform::Crypto::RandomBytes(32);
    Realm::Identity::TokenServiceOptions options;
    options.issuer = "realm";
    options.googleIssuer = "realm/dev-google";
    options.googleAudience = "web";
    TokenService tokens(key, Platform::Crypto::RandomBytes(32), options, clock);
    std::int64_t const now = clock.NowSeconds();
    // A JSON null means the claim is left out altogether; it is not sent as null.
    auto token = [&](nlohmann::json nbf) {
        nlohmann::json payload = { { "sub", "user-1" }, { "exp", now + 600 }, { "iss", "realm" }, { "aud", "runeholm-api" } };
        if (!nbf.is_null())
            payload["nbf"] = nbf;
        return Jwt::Sign(payload, key);
    };
    struct Case {
        char const* what;
        nlohmann::json nbf;
        bool accepted;
    } cases[] = {
        { "no nbf", nullptr, true },
        { "nbf now", now, true },
        { "nbf in the past", now - 60, true },
        { "nbf a minute ahead", now + 60, false },
        { "nbf as text", std::to_string(now), false },
        { "nbf as a fraction", static_cast<double>(now) + 0.5, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokens.VerifyAccessToken(token(c.nbf)).has_value(), c.accepted);
    }
    // Signed before the clock moves. After 60 seconds "nbf" equals the current time, which already
    // counts as valid, and the expiry is still 540 seconds away.
    std::string early = token(now + 60);
    clock.AdvanceSeconds(60);
    EXPECT_TRUE(tokens.VerifyAccessToken(early).has_value()) << "valid once its time has come";
    EXPECT_TRUE(tokens.VerifyAccessToken(tokens.IssueAccessToken("user-1").token).has_value()) << "its own tokens carry nbf = now";
}
