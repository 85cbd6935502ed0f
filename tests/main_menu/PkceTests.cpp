// Tests of the code verifier, its challenge and the reading of the redirect address.
#include "main_menu/Pkce.h"

#include <gtest/gtest.h>

#include <set>

using namespace Runeholm::UI::MainMenu;

// Draws 400 verifiers and checks size, alphabet and variety. The 66 characters are the letters in
// both cases, the digits and four marks, which may stand in an address without escaping.
TEST(Pkce, VerifiersStayWithinTheirLengthsAndAlphabet)
{
    SecureRandom random;
    std::string const alphabet = Pkce::Alphabet;
    ASSERT_EQ(alphabet.size(), 66u);
    std::set<std::size_t> lengths;
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        std::string const verifier = Pkce::CodeVerifier(random);
        // The range of 43 to 127 stays within the 43 to 128 characters that PKCE permits.
        ASSERT_GE(verifier.size(), 43u);
        ASSERT_LE(verifier.size(), 127u);
        ASSERT_EQ(verifier.find_first_not_of(alphabet), std::string::npos) << verifier;
        lengths.insert(verifier.size());
        seen.insert(verifier);
    }
    // With at least 43 characters drawn from 66, a repeat among 400 is practically impossible
    // unless the random source is broken.
    EXPECT_EQ(seen.size(), 400u);
    // There are 85 possible lengths, and 400 even draws would hit nearly all of them, so a limit
    // of 40 does not fail by chance.
    EXPECT_GT(lengths.size(), 40u); // the length is drawn, not fixed
}

TEST(Pkce, TheChallengeIsUnpaddedBase64UrlOfTheSha256)
{
    // The example pair of RFC 7636, appendix B.
    EXPECT_EQ(Pkce::Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    SecureRandom random;
    for (int i = 0; i < 200; ++i) {
        std::string const challenge = Pkce::Challenge(Pkce::CodeVerifier(random));
        // SHA-256 gives 32 bytes, which Base64 writes as 44 characters with one padding sign;
        // without it 43 remain.
        ASSERT_EQ(challenge.size(), 43u);
        ASSERT_EQ(challenge.find_first_of("=+/"), std::string::npos) << challenge;
    }
}

TEST(Pkce, OnlyTheConfiguredRedirectAtTheStartOfTheAddressCarriesACode)
{
    // An address must begin with this text, go straight on with the code parameter and have
    // another parameter after it. The first case therefore yields abc123, while the same address
    // cut off after abc123 yields nothing.
    std::string const redirect = "runeholm://oauthredirect/signin-oidc";
    struct Case {
        char const* url;
        // nullopt means that the address yields no code at all.
        std::optional<std::string> code;
    };
    Case const cases[] = {
        { "runeholm://oauthredirect/signin-oidc?code=abc123&scope=runeholm&session_state=q", "abc123" },
        { "runeholm://oauthredirect/signin-oidc?code=&state=1", "" },
        { "runeholm://oauthredirect/signin-oidc?code=abc123", std::nullopt }, // the code must be followed by more
        { "runeholm://oauthredirect/signin-oidc?state=1&code=abc&x=1", std::nullopt },
        { "https://evil.example/?next=runeholm://oauthredirect/signin-oidc?code=stolen&x=1", std::nullopt },
        { "http://127.0.0.1:8080/identity/connect/authorize?client_id=runeholm-mobile&redirect_uri=runeholm://oauthredirect/"
          "signin-oidc?code=x&y",
            std::nullopt },
        { "runeholm://oauthredirect/signin-oidcX?code=abc&x=1", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Pkce::CodeFromRedirect(c.url, redirect), c.code) << c.url;
    EXPECT_EQ(Pkce::CodeFromRedirect("?code=abc&x", ""), std::nullopt);
}
