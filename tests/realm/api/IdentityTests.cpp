// Identity over real HTTP: the PKCE flow, its refusals, refresh rotation, and the game server's 401s.
#include "realm/RealmFixture.h"

using nlohmann::json;

namespace {
std::string CodeForm(std::string const& code, std::string const& verifier, std::string const& redirect = "runeholm://oauthredirect/signin-oidc")
{
    return "client_id=runeholm-mobile&grant_type=authorization_code&redirect_uri=" + redirect + "&code=" + code + "&code_verifier=" + verifier;
}
std::string RefreshForm(std::string const& token) { return "client_id=runeholm-mobile&grant_type=refresh_token&refresh_token=" + token; }
std::string OAuthError(HttpResult const& result) { return json::parse(result.body, nullptr, false).value("error", ""); }
} // namespace

using Identity = RealmFixture;

TEST_F(Identity, PkceSignInEndsInARedirectWithTheCodeFirstAndTokensTheGameServerAccepts)
{
    Pkce pkce = Pkce::Make();
    auto page = http.Get(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("name=\"password\""), std::string::npos);
    EXPECT_NE(page.body.find("/identity/account/register?"), std::string::npos);

    auto redirect = http.Post(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)), "username=demo&password=demo",
        { "Content-Type: application/x-www-form-urlencoded" });
    ASSERT_EQ(redirect.status, 302);
    std::string location = redirect.Header("location");
    ASSERT_EQ(location.rfind("runeholm://oauthredirect/signin-oidc?code=", 0), 0u) << location;
    size_t amp = location.find('&');
    ASSERT_NE(amp, std::string::npos) << "the client reads the code up to the next '&'";
    EXPECT_NE(location.find("&scope="), std::string::npos);
    EXPECT_NE(location.find("&session_state="), std::string::npos);
    std::string code = location.substr(location.find('=') + 1, amp - location.find('=') - 1);
    EXPECT_EQ(code.size(), 43u); // 256 bits of base64url

    auto tokens = TokenRequest(CodeForm(code, pkce.verifier));
    ASSERT_EQ(tokens.status, 200) << tokens.body;
    json body = json::parse(tokens.body);
    EXPECT_EQ(body["token_type"], "Bearer");
    EXPECT_EQ(body["expires_in"], 7200);
    ASSERT_TRUE(body["refresh_token"].is_string());

    auto me = Call("/api/v1/users/get-me", body["access_token"].get<std::string>());
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.Data()["nickname"], "demo");
}

TEST_F(Identity, AnInvalidAuthorizeRequestGetsAnErrorPageAndNeverARedirect)
{
    Pkce pkce = Pkce::Make();
    struct Case {
        char const* what;
        std::string query;
    } cases[] = {
        { "unknown client", AuthorizeQuery(pkce.challenge, "S256", "someone-else") },
        { "foreign redirect", AuthorizeQuery(pkce.challenge, "S256", "runeholm-mobile", "https://evil.example/cb") },
        { "plain method", AuthorizeQuery(pkce.verifier.substr(0, 43), "plain") },
        { "no challenge", AuthorizeQuery("") },
    };
    for (auto const& c : cases) {
        for (bool post : { false, true }) {
            auto answer = post ? http.Post(Url("/identity/connect/authorize?" + c.query), "username=demo&password=demo",
                                     { "Content-Type: application/x-www-form-urlencoded" })
                               : http.Get(Url("/identity/connect/authorize?" + c.query));
            EXPECT_EQ(answer.status, 400) << c.what;
            EXPECT_TRUE(answer.Header("location").empty()) << c.what;
        }
    }
}

TEST_F(Identity, AWrongPasswordShowsThePageAgainAndRepeatedFailuresLockTheAccountForAWhile)
{
    Pkce pkce = Pkce::Make();
    auto wrong = http.Post(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)), "username=demo&password=nope",
        { "Content-Type: application/x-www-form-urlencoded" });
    EXPECT_EQ(wrong.status, 401);
    EXPECT_TRUE(wrong.Header("location").empty());
    EXPECT_NE(wrong.body.find("Wrong user name or password."), std::string::npos);

    for (int i = 0; i < 4; ++i)
        Authorize("demo", "nope", pkce);
    EXPECT_EQ(Authorize("demo", "demo", pkce), "") << "locked even for the right password";
    clock.AdvanceSeconds(31);
    EXPECT_NE(Authorize("demo", "demo", pkce), "");
}

TEST_F(Identity, TheTokenEndpointRefusesAWrongVerifierOrRedirectAndAnExpiredCode)
{
    Pkce pkce = Pkce::Make();
    Pkce other = Pkce::Make();
    std::string code = Authorize("demo", "demo", pkce);
    auto wrongVerifier = TokenRequest(CodeForm(code, other.verifier));
    EXPECT_EQ(wrongVerifier.status, 400);
    EXPECT_EQ(OAuthError(wrongVerifier), "invalid_grant");

    std::string second = Authorize("demo", "demo", pkce);
    auto wrongRedirect = TokenRequest(CodeForm(second, pkce.verifier, "runeholm://elsewhere"));
    EXPECT_EQ(OAuthError(wrongRedirect), "invalid_grant");

    std::string late = Authorize("demo", "demo", pkce);
    clock.AdvanceSeconds(61);
    auto expired = TokenRequest(CodeForm(late, pkce.verifier));
    EXPECT_EQ(expired.status, 400);
    EXPECT_EQ(OAuthError(expired), "invalid_grant");

    auto badClient = TokenRequest("client_id=other&grant_type=refresh_token&refresh_token=x");
    EXPECT_EQ(OAuthError(badClient), "invalid_client");
    auto badGrant = TokenRequest("client_id=runeholm-mobile&grant_type=password&username=demo&password=demo");
    EXPECT_EQ(OAuthError(badGrant), "unsupported_grant_type");
}

TEST_F(Identity, ASecondUseOfACodeFailsAndRevokesWhatTheFirstIssued)
{
    Pkce pkce = Pkce::Make();
    std::string code = Authorize("demo", "demo", pkce);
    auto first = TokenRequest(CodeForm(code, pkce.verifier));
    ASSERT_EQ(first.status, 200);
    auto again = TokenRequest(CodeForm(code, pkce.verifier));
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(OAuthError(again), "invalid_grant");
    auto refresh = TokenRequest(RefreshForm(json::parse(first.body)["refresh_token"]));
    EXPECT_EQ(OAuthError(refresh), "invalid_grant");
}

TEST_F(Identity, RefreshRotatesAndAReusedTokenEndsItsWholeFamily)
{
    Tokens tokens = SignIn();
    auto rotated = TokenRequest(RefreshForm(tokens.refresh));
    ASSERT_EQ(rotated.status, 200) << rotated.body;
    json body = json::parse(rotated.body);
    std::string next = body["refresh_token"];
    EXPECT_NE(next, tokens.refresh);
    EXPECT_EQ(Call("/api/v1/users/get-me", body["access_token"].get<std::string>()).status, 200);

    auto reused = TokenRequest(RefreshForm(tokens.refresh));
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(OAuthError(reused), "invalid_grant");
    auto afterReuse = TokenRequest(RefreshForm(next));
    EXPECT_EQ(OAuthError(afterReuse), "invalid_grant") << "the family was revoked";

    Tokens fresh = SignIn();
    EXPECT_EQ(TokenRequest(RefreshForm(fresh.refresh)).status, 200) << "other sign-ins are not affected";
}

TEST_F(Identity, TheGameServerAnswers401WithoutAValidToken)
{
    std::string token = Demo();
    std::string tamperedPayload = token;
    size_t dot = tamperedPayload.find('.');
    tamperedPayload[dot + 5] = tamperedPayload[dot + 5] == 'A' ? 'B' : 'A';
    std::string tamperedSignature = token;
    tamperedSignature.back() = tamperedSignature.back() == 'A' ? 'B' : 'A';
    std::string unsignedToken = token.substr(0, token.rfind('.') + 1);
    for (auto const& bad : { std::string(), std::string("garbage"), tamperedPayload, tamperedSignature, unsignedToken }) {
        auto answer = Call("/api/v1/heroes/list-server", bad);
        EXPECT_EQ(answer.status, 401) << bad;
        EXPECT_EQ(answer.ErrorCode(), "unauthorized");
    }
    EXPECT_EQ(Call("/api/v1/heroes/list-server", token).status, 200);
    clock.AdvanceSeconds(7201);
    EXPECT_EQ(Call("/api/v1/heroes/list-server", token).status, 401) << "expired";
}

TEST_F(Identity, RegisteringFromTheSignInPageCreatesAPlayerWithTheStartingCollection)
{
    Pkce pkce = Pkce::Make();
    auto taken = http.Post(Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge)), "username=demo&password=abcd&email=a%40b.c",
        { "Content-Type: application/x-www-form-urlencoded" });
    EXPECT_EQ(taken.status, 400);
    EXPECT_NE(taken.body.find("taken"), std::string::npos);

    auto created = http.Post(Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge)),
        "username=newcomer&password=secret1&email=new%40runeholm.test", { "Content-Type: application/x-www-form-urlencoded" });
    ASSERT_EQ(created.status, 302);
    Tokens tokens = SignIn("newcomer", "secret1");
    auto heroes = Call("/api/v1/heroes/list-server", tokens.access);
    EXPECT_EQ(heroes.Data()["heroes"].size(), 20u);
    EXPECT_EQ(Call("/api/v1/teams/list", tokens.access).Data().size(), 3u);
}

TEST_F(Identity, TheDevelopmentGooglePageOffersACancelBackToTheApp)
{
    auto page = http.Get(Url("/identity/dev-google/signin?redirect_uri=runeholm%3A%2F%2Foauthredirect%2Fsignin-oidc%2Fgoogle&state=a%26b"));
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("href=\"runeholm://oauthredirect/signin-oidc/google?error=access_denied&amp;state=a%26b\""), std::string::npos)
        << page.body;
}

TEST_F(Identity, TheDevelopmentGoogleIssuerSignsInAndRenewsSilently)
{
    auto first = http.Post(Url("/identity/dev-google/token"), "email=player%40gmail.test", { "Content-Type: application/x-www-form-urlencoded" });
    ASSERT_EQ(first.status, 200) << first.body;
    json body = json::parse(first.body);
    auto me = Call("/api/v1/users/get-me", body["id_token"].get<std::string>());
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.Data()["email"], "player@gmail.test");

    auto silent = http.Post(Url("/identity/dev-google/silent"), "account=" + body["account"].get<std::string>(),
        { "Content-Type: application/x-www-form-urlencoded" });
    ASSERT_EQ(silent.status, 200);
    auto again = Call("/api/v1/users/get-me", json::parse(silent.body)["id_token"].get<std::string>());
    EXPECT_EQ(again.Data()["id"], me.Data()["id"]);
    EXPECT_EQ(Call("/api/v1/users/get-me", body["account"].get<std::string>()).status, 401) << "the account proof is no access token";
}
