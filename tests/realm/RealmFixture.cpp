// RealmFixture: start-up, PKCE sign-in over HTTP, and envelope calls.
#include "realm/RealmFixture.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Random.h"

#include <unistd.h>

#include <atomic>

using nlohmann::json;

Pkce Pkce::Make()
{
    Pkce pkce;
    pkce.verifier = Platform::Crypto::Base64UrlEncode(Platform::Crypto::RandomBytes(40));
    pkce.challenge = Platform::Crypto::Base64UrlEncode(Platform::Crypto::Sha256(Platform::Crypto::AsBytes(pkce.verifier)));
    return pkce;
}

void RealmFixture::SetUp()
{
    static std::atomic<int> counter { 0 };
    databasePath
        = std::filesystem::temp_directory_path() / ("realm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db");
    Realm::RealmSettings settings;
    settings.databasePath = databasePath.string();
    settings.pbkdf2Iterations = 1000;
    settings.accessTokenLifetimeSeconds = 7200;
    settings.logRequests = false;
    settings.threads = 4;
    settings.clock = &clock;
    settings.outboxRelayMilliseconds = 0; // tests relay by hand
    settings.artDir.clear(); // procedural pictures; the art set has its own tests
    Configure(settings);
    _settings = settings;
    realm = std::make_unique<Realm::RealmHost>(settings);
    BeforeStart();
    realm->Start();
}

void RealmFixture::Restart()
{
    realm.reset();
    _demoToken.clear();
    realm = std::make_unique<Realm::RealmHost>(_settings);
    BeforeStart();
    realm->Start();
}

void RealmFixture::TearDown()
{
    realm.reset();
    for (char const* suffix : { "", "-wal", "-shm" })
        std::filesystem::remove(databasePath.string() + suffix);
}

std::string RealmFixture::AuthorizeQuery(
    std::string const& challenge, std::string const& method, std::string const& clientId, std::string const& redirect)
{
    return "client_id=" + clientId + "&redirect_uri=" + redirect + "&response_type=code&scope=runeholm%20offline_access&code_challenge="
        + challenge + "&code_challenge_method=" + method + "&response_method=query";
}

RealmFixture::FormTicket RealmFixture::LoadForm(std::string const& pageUrl, TestHttpClient* client)
{
    auto page = (client ? *client : http).Get(pageUrl);
    FormTicket ticket;
    std::string cookie = page.Header("set-cookie");
    ticket.cookieHeader = "Cookie: " + cookie.substr(0, cookie.find(';'));
    std::string const marker = "name=\"antiforgery\" value=\"";
    size_t at = page.body.find(marker);
    EXPECT_NE(at, std::string::npos) << page.body;
    if (at != std::string::npos) {
        at += marker.size();
        ticket.field = page.body.substr(at, page.body.find('"', at) - at);
    }
    return ticket;
}

HttpResult RealmFixture::PostForm(
    std::string const& pageUrl, std::string const& fields, std::vector<std::string> headers, TestHttpClient* client)
{
    FormTicket ticket = LoadForm(pageUrl, client);
    headers.push_back("Content-Type: application/x-www-form-urlencoded");
    headers.push_back(ticket.cookieHeader);
    return (client ? *client : http).Post(pageUrl, fields + "&antiforgery=" + ticket.field, headers);
}

std::string RealmFixture::Authorize(std::string const& username, std::string const& password, Pkce const& pkce)
{
    auto answer
        = PostForm(Url("/identity/connect/authorize?" + AuthorizeQuery(pkce.challenge)), "username=" + username + "&password=" + password);
    std::string location = answer.Header("location");
    std::string marker = "?code=";
    size_t at = location.find(marker);
    if (answer.status != 302 || at == std::string::npos)
        return "";
    size_t end = location.find('&', at);
    return location.substr(at + marker.size(), end - at - marker.size());
}

HttpResult RealmFixture::TokenRequest(std::string const& form)
{
    return http.Post(Url("/identity/connect/token"), form, { "Content-Type: application/x-www-form-urlencoded" });
}

Tokens RealmFixture::SignIn(std::string const& username, std::string const& password)
{
    Pkce pkce = Pkce::Make();
    std::string code = Authorize(username, password, pkce);
    EXPECT_FALSE(code.empty());
    auto answer
        = TokenRequest("client_id=runeholm-mobile&grant_type=authorization_code&redirect_uri=runeholm://oauthredirect/signin-oidc&code="
            + code + "&code_verifier=" + pkce.verifier);
    EXPECT_EQ(answer.status, 200) << answer.body;
    json body = json::parse(answer.body, nullptr, false);
    if (!body.is_object())
        return {};
    return { body.value("access_token", ""), body.value("refresh_token", "") };
}

ApiAnswer RealmFixture::Call(std::string const& path, json const& body, std::string const& token)
{
    std::vector<std::string> headers;
    if (!token.empty())
        headers.push_back("Authorization: Bearer " + token);
    HttpResult result = body.is_null() ? http.PostEmpty(Url(path), headers) : http.Post(Url(path), body.dump(), headers);
    ApiAnswer answer;
    answer.status = result.status;
    answer.correlation = result.Header("x-correlation");
    answer.body = json::parse(result.body, nullptr, false);
    return answer;
}

std::string const& RealmFixture::Demo()
{
    if (_demoToken.empty())
        _demoToken = SignIn().access;
    return _demoToken;
}

std::string RealmFixture::DemoUserId()
{
    return Call("/api/v1/users/get-me", Demo()).Data()["id"];
}

double RealmFixture::Balance(std::string const& currency, std::string const& token)
{
    for (auto const& sum : Call("/api/v1/users/list-my-sums", token).Data())
        if (sum["currency"] == currency)
            return sum["sum"].get<double>();
    return 0;
}

std::string RealmFixture::NewPlayer(std::string const& username)
{
    Pkce pkce = Pkce::Make();
    auto created = PostForm(Url("/identity/account/register?" + AuthorizeQuery(pkce.challenge)),
        "username=" + username + "&password=secret1&email=" + username + "%40runeholm.test");
    EXPECT_EQ(created.status, 302) << created.body;
    return SignIn(username, "secret1").access;
}
