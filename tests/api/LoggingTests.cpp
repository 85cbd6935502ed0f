// The request trace: what the logging handler writes, and that no credential ever reaches the log.
#include "SessionFixture.h"
#include "api/LoggingHandler.h"
#include "api/OAuthTokenRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "platform/async/RunSync.h"

using namespace Data;
using namespace std::chrono_literals;
using ApiTests::MakeJwt;
using Platform::Async::RunSync;
using Reply = TestSupport::ScriptedHttpServer::Reply;

namespace {

// Sends real requests through a client whose chain includes the session handler, then searches the
// captured log text. The session must be declared before the client, which is built from it, and
// the client before the repositories that use it. Because both repositories share that client, the
// token exchange and the ordinary calls leave their trace in the same log. A second test feeds the
// body filter directly, without a server.
struct Logging : ApiTests::SessionFixture {
    SessionHandler session { prefs, responseHandler, nullptr, google, engineStore, Platform::Async::MainThreadDispatcher::Instance() };
    Platform::Net::HttpClient client = HttpClientFactory(session).Create();
    Repositories::ServerTimeRepository time { client, responseHandler };
    Repositories::OAuthTokenRepository tokens { client, responseHandler };
};

} // namespace

TEST_F(Logging, NoTokenOrRefreshTokenIsEverWritten)
{
    // The start operation answers with a token of its own inside an ordinary payload. Everything
    // else gets the number 1, which is enough for the server time.
    game.SetScript([](auto const& request) {
        if (request.Target == "/api/v1/pve/start")
            return Reply::Json(
                R"({"data":{"sessionId":"0f8fad5b-d9cb-469f-a165-70867728950e","token":"pve-session-secret"},"error":null})");
        return Reply::Json(R"({"data":1,"error":null})");
    });
    // Capturing starts before the first request, so the sign-in exchange is searched as well.
    ApiTests::LogCapture log;

    // Sign-in: the code exchange goes through the shared client.
    nextAccess = MakeJwt(-1h, "first-access-secret");
    nextRefresh = "first-refresh-secret";
    // The exchange returns the pair prepared above, whose access token expired an hour ago. That
    // forces the first GetTime to renew before it can go out.
    auto const signedIn = RunSync(tokens.ConnectToken("authorization-code-secret", "code-verifier-secret"));
    SignIn(*signedIn.AccessToken, "Velmira", *signedIn.RefreshToken);

    // Renewal (the stored token is already expired), then requests with the renewed token.
    nextAccess = MakeJwt(1h, "second-access-secret");
    nextRefresh = "second-refresh-secret";
    RunSync(time.GetTime());
    RunSync(time.GetTime());
    RunSync(client.PostAsync("/api/v1/pve/start", Platform::Net::HttpContent::FromString(R"({"teamId":"x"})", "application/json")));
    // One token answer for the sign-in and one for the renewal. The second GetTime and the start
    // request reuse the renewed token, which is good for an hour.
    ASSERT_EQ(refreshes, 2);

    auto const all = log.All();
    // Fragments are searched as well as whole values: the first 40 characters would catch a
    // shortened token, and the 30 after the first dot would catch a payload logged on its own.
    // "Bearer" stands for the whole authorization header.
    for (auto const& secret : { signedIn.AccessToken->substr(0, 40), *signedIn.AccessToken, std::string("first-refresh-secret"), nextAccess,
             nextAccess.substr(nextAccess.find('.') + 1, 30), std::string("second-refresh-secret"), std::string("pve-session-secret"),
             std::string("authorization-code-secret"), std::string("code-verifier-secret"), std::string("Bearer") })
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " reached the log:\n" << all;
    // The trace itself is there.
    for (auto const& expected : { std::string("Request: \nMethod: POST"),
             "Response from " + game.BaseUrl() + "/api/v1/server/time:\nStatusCode: 200", std::string("JWT Expired: "),
             std::string("Got new JWT from Velmira"), std::string("\"sessionId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\"") })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " missing from:\n" << all;
}

TEST(LoggingHandler, KeepsBodiesExceptTheTokenEndpointsAndThePveToken)
{
    struct Case {
        char const* uri;
        char const* body;
        // Empty means that the body is not to be logged at all, which is different from logging an
        // empty text.
        std::optional<std::string> logged;
    };
    // Token endpoint bodies are dropped whole, with or without a path prefix or query, as JSON or
    // as a form. In the start answer each token member is replaced by "(hidden)" at any depth
    // shown, spelled "Token" or "token". The HTML body for that path cannot be filtered as JSON,
    // so it is dropped too.
    for (auto const& c :
        std::initializer_list<Case> { { "https://game.example/api/v1/heroes/list-server", R"({"data":[]})", std::string(R"({"data":[]})") },
            { "https://id.example/identity/connect/token", R"({"access_token":"a"})", std::nullopt },
            { "https://id.example/connect/token?x=1", "grant_type=refresh_token&refresh_token=r", std::nullopt },
            { "https://game.example/api/v1/pve/start", R"({"Data":{"sessionId":"s","Token":"t","nested":[{"token":"u"}]}})",
                std::string(R"j({"Data":{"sessionId":"s","Token":"(hidden)","nested":[{"token":"(hidden)"}]}})j") },
            { "https://game.example/api/v1/pve/start", "<html>token</html>", std::nullopt } })
        EXPECT_EQ(LoggingHandler::LoggableBody(c.uri, c.body), c.logged) << c.uri << " " << c.body;
}
