// Identity over real HTTP: the PKCE flow, its refusals, refresh rotation, and the game server's 401s.
#include "realm/RealmFixture.h"
#include "realm/http/UrlCodec.h"
#include "realm/identity/PasswordHasher.h"

using nlohmann::json;

namespace {
std::string CodeForm(
    std::string const& code, std::string const& verifier, std::string const& redirect = "runeholm://oauthredirect/signin-oidc")
{
    return "client_id=runeholm-mobile&grant_type=authorization_code&redirect_uri=" + redirect + "&code=" + code
        + "&code_verifier=" + verifier;
}
std::string RefreshForm(std::string const& token)
{
    return "client_id=runeholm-mobile&grant_type=refresh_token&refresh_token=" + token;
}
std::string OAuthError(HttpResult const& result)
{
    return json::parse(result.body, nullptr, false).value("error", "");
}
} // namespace

using Identity = RealmFixture;

TEST_F(Identity, PkceSignInEndsInARedirectWithTheCodeFirstAndTokensTheGameServerAccepts)
{
    Pkce pkce = Pkce::Make();
    auto page = http.Get(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("name=\"password\""), std::string::npos);
    EXPECT_NE(page.body.find("/identity/account/register?"), std::string::npos);

    auto redirect = PostForm(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)), "username=demo&password=demo");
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

TEST_F(Identity, AWrongPasswordShowsThePageAgainAndRepeatedFailuresHoldBackOnlyThatAddress)
{
    Pkce pkce = Pkce::Make();
    std::string const page = Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge));
    auto wrong = PostForm(page, "username=demo&password=nope");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_TRUE(wrong.Header("location").empty());
    EXPECT_NE(wrong.body.find("Wrong user name or password."), std::string::npos);

    for (int i = 0; i < 4; ++i)
        Authorize("demo", "nope", pkce);
    EXPECT_EQ(Authorize("demo", "demo", pkce), "") << "held back even with the right password, from this address";

    // A stranger's failures do not lock the account for everybody.
    TestHttpClient elsewhere("127.0.0.2");
    auto fromElsewhere = PostForm(page, "username=demo&password=demo", {}, &elsewhere);
    EXPECT_EQ(fromElsewhere.status, 302) << fromElsewhere.body;

    clock.AdvanceSeconds(31);
    EXPECT_NE(Authorize("demo", "demo", pkce), "");
}

TEST_F(Identity, AnUnknownNameAndAWrongPasswordCostOneKeyDerivationAndAnswerAlike)
{
    Pkce pkce = Pkce::Make();
    std::string const page = Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge));
    struct Attempt {
        long status;
        std::uint64_t derivations;
        std::string message;
    };
    auto attempts = [&](std::string const& username) {
        std::vector<Attempt> seen;
        for (int i = 0; i < 6; ++i) {
            std::uint64_t before = Realm::Identity::PasswordHasher::Derivations();
            auto answer = PostForm(page, "username=" + username + "&password=nope");
            std::string body = answer.body;
            size_t error = body.find("class=\"error\">");
            seen.push_back({ answer.status, Realm::Identity::PasswordHasher::Derivations() - before,
                error == std::string::npos ? "" : body.substr(error, body.find('<', error) - error) });
        }
        return seen;
    };
    auto known = attempts("demo");
    auto unknown = attempts("nobody-here");
    for (size_t i = 0; i < known.size(); ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i + 1));
        EXPECT_EQ(known[i].status, i < 4 ? 401 : 429);
        EXPECT_EQ(known[i].derivations, i < 5 ? 1u : 0u) << "one derivation per checked password, none while held back";
        EXPECT_EQ(unknown[i].status, known[i].status);
        EXPECT_EQ(unknown[i].derivations, known[i].derivations);
        EXPECT_EQ(unknown[i].message, known[i].message);
    }
}

TEST_F(Identity, TheSignInAndRegistrationFormsRefuseAPostWithoutTheirTokenOrFromAnotherOrigin)
{
    Pkce pkce = Pkce::Make();
    std::string const page = Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge));
    std::string const form = "Content-Type: application/x-www-form-urlencoded";
    FormTicket ticket = LoadForm(page);
    FormTicket other = LoadForm(page);
    ASSERT_FALSE(ticket.field.empty());
    EXPECT_NE(ticket.field, other.field);
    std::string const port = std::to_string(realm->Port());
    struct Case {
        char const* what;
        std::string body;
        std::vector<std::string> headers;
        long status;
    } cases[] = {
        { "no token, no cookie", "username=demo&password=demo", { form }, 403 },
        { "the token without its cookie", "username=demo&password=demo&antiforgery=" + ticket.field, { form }, 403 },
        { "another page's token", "username=demo&password=demo&antiforgery=" + other.field, { form, ticket.cookieHeader }, 403 },
        { "a foreign origin", "username=demo&password=demo&antiforgery=" + ticket.field,
            { form, ticket.cookieHeader, "Origin: http://evil.example" }, 403 },
        { "an opaque origin", "username=demo&password=demo&antiforgery=" + ticket.field, { form, ticket.cookieHeader, "Origin: null" },
            403 },
        { "our own origin", "username=demo&password=demo&antiforgery=" + ticket.field,
            { form, ticket.cookieHeader, "Origin: http://127.0.0.1:" + port }, 302 },
        { "no origin at all (not a browser)", "username=demo&password=demo&antiforgery=" + ticket.field, { form, ticket.cookieHeader },
            302 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = http.Post(page, c.body, c.headers);
        EXPECT_EQ(answer.status, c.status);
        if (c.status == 403) {
            EXPECT_TRUE(answer.Header("location").empty());
            EXPECT_NE(answer.body.find("name=\"antiforgery\""), std::string::npos) << "a fresh form to try again";
        }
    }

    std::string const registration = Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge));
    auto forged = http.Post(registration, "username=forged&password=secret1&email=f%40runeholm.test", { form });
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(Authorize("forged", "secret1", pkce), "") << "no account was made";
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
    auto taken = PostForm(Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge)), "username=demo&password=abcd&email=a%40b.c");
    EXPECT_EQ(taken.status, 400);
    EXPECT_NE(taken.body.find("taken"), std::string::npos);

    auto created = PostForm(Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge)),
        "username=newcomer&password=secret1&email=new%40runeholm.test");
    ASSERT_EQ(created.status, 302);
    Tokens tokens = SignIn("newcomer", "secret1");
    auto heroes = Call("/api/v1/heroes/list-server", tokens.access);
    EXPECT_EQ(heroes.Data()["heroes"].size(), 20u);
    EXPECT_EQ(Call("/api/v1/teams/list", tokens.access).Data().size(), 3u);
}

TEST_F(Identity, TheDevelopmentGoogleIssuerIsOffUnlessTheRealmIsToldToServeIt)
{
    std::string const form = "Content-Type: application/x-www-form-urlencoded";
    EXPECT_EQ(
        http.Get(Url("/identity/dev-google/signin?redirect_uri=runeholm%3A%2F%2Foauthredirect%2Fsignin-oidc%2Fgoogle&state=s")).status,
        404);
    EXPECT_EQ(
        http.Post(Url("/identity/dev-google/signin"), "redirect_uri=http%3A%2F%2F127.0.0.1%3A9%2F&email=a%40b.test", { form }).status, 404);
    EXPECT_EQ(http.Post(Url("/identity/dev-google/token"), "email=player%40gmail.test", { form }).status, 404);
    EXPECT_EQ(http.Post(Url("/identity/dev-google/silent"), "account=x", { form }).status, 404);
}

namespace {
struct DevGoogle : RealmFixture {
    void Configure(Realm::RealmSettings& settings) override { settings.devGoogle = true; }
};
} // namespace

TEST_F(DevGoogle, ThePageOffersACancelBackToTheApp)
{
    auto page = http.Get(Url("/identity/dev-google/signin?redirect_uri=runeholm%3A%2F%2Foauthredirect%2Fsignin-oidc%2Fgoogle&state=a%26b"));
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("href=\"runeholm://oauthredirect/signin-oidc/google?error=access_denied&amp;state=a%26b\""), std::string::npos)
        << page.body;
}

TEST_F(DevGoogle, ItSignsInAndRenewsSilentlyUntilTheRememberedAccountExpires)
{
    auto first
        = http.Post(Url("/identity/dev-google/token"), "email=player%40gmail.test", { "Content-Type: application/x-www-form-urlencoded" });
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

    clock.AdvanceSeconds(29 * 24 * 3600);
    EXPECT_EQ(http.Post(Url("/identity/dev-google/silent"), "account=" + body["account"].get<std::string>(),
                      { "Content-Type: application/x-www-form-urlencoded" })
                  .status,
        200);
    clock.AdvanceSeconds(2 * 24 * 3600);
    auto late = http.Post(Url("/identity/dev-google/silent"), "account=" + body["account"].get<std::string>(),
        { "Content-Type: application/x-www-form-urlencoded" });
    EXPECT_EQ(late.status, 400) << "the remembered account lives as long as a refresh token";
}

TEST_F(DevGoogle, ItReturnsOnlyToTheAppOrALoopbackPageJudgedByTheParsedAddress)
{
    struct Case {
        char const* redirect; // percent-encoding is left to the test
        bool allowed;
    } cases[] = {
        { "runeholm://oauthredirect/signin-oidc/google", true },
        { "runeholm://oauthredirect/signin-oidc", true },
        { "http://127.0.0.1:5000/callback", true },
        { "http://localhost:8080/", true },
        { "http://localhost:1@evil.example/", false },
        { "http://127.0.0.1:1@evil.example/", false },
        { "http://localhost:1\\@evil.example/", false },
        { "http://localhost:1%40evil.example/", false },
        { "http://127.0.0.1.evil.example:80/", false },
        { "http://localhost.evil.example:80/", false },
        { "http://localhost/", false },
        { "http://localhost:0/", false },
        { "http://localhost:99999/", false },
        { "http://localhost:80#@evil.example/", false },
        { "https://evil.example/?next=http://127.0.0.1:1/", false },
        { "runeholm://oauthredirect.evil.example/signin-oidc", false },
        { "runeholm://evil/signin-oidc", false },
        { "runeholm://oauthredirect:1/signin-oidc", false },
        { "javascript:alert(1)//runeholm://oauthredirect/", false },
        { "", false },
    };
    std::string const form = "Content-Type: application/x-www-form-urlencoded";
    for (auto const& c : cases) {
        SCOPED_TRACE(c.redirect);
        std::string encoded = Realm::Http::UrlCodec::Encode(c.redirect);
        auto page = http.Get(Url("/identity/dev-google/signin?state=s&redirect_uri=" + encoded));
        EXPECT_EQ(page.status, c.allowed ? 200 : 400);
        auto posted = http.Post(Url("/identity/dev-google/signin"), "state=s&email=p%40gmail.test&redirect_uri=" + encoded, { form });
        EXPECT_EQ(posted.status, c.allowed ? 302 : 400);
        std::string location = posted.Header("location");
        if (c.allowed) {
            EXPECT_EQ(location.rfind(std::string(c.redirect) + "?id_token=", 0), 0u) << location;
        } else {
            EXPECT_TRUE(location.empty()) << location;
        }
    }
}
