// The token endpoint: the two form-encoded grants and the endpoint's own error mapping.
#include "ApiTestSupport.h"
#include "api/OAuthTokenRepository.h"
#include "api/exceptions/VelmiraOAuthException.h"
#include "platform/async/RunSync.h"

#include <gtest/gtest.h>

using namespace Data;
using Platform::Async::RunSync;
using TestSupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

// Plays the identity server and checks the forms sent to it and the result or exception each
// answer leads to. The base address carries an extra /identity segment, so the tests also show
// that the endpoint path is appended to it and does not replace it. The game address uses the
// reserved .invalid domain, so a request sent there by mistake cannot succeed. The repository
// exists before the addresses are set, so it has to pick them up later than its construction.
struct TokenEndpoint : ::testing::Test {
    ScriptedHttpServer identity;
    Platform::Net::HttpClient client;
    ApiTests::RecordingResponseHandler handler;
    Repositories::OAuthTokenRepository repository { client, handler };

    TokenEndpoint() { ApiTests::UseServers("http://game.invalid", identity.BaseUrl() + "/identity"); }
    // The reply is copied into the script, which outlives this call, and is repeated for each
    // request until the next Answer.
    void Answer(Reply reply)
    {
        identity.SetScript([reply](auto const&) { return reply; });
    }
};

} // namespace

TEST_F(TokenEndpoint, PostsEachGrantAsAFormInItsFieldOrder)
{
    // One reply serves both grants, since only the requests matter here.
    Answer(Reply::Json(R"({"access_token":"a","refresh_token":"r","expires_in":3600})"));
    RunSync(repository.ConnectToken("code/with+chars", "verifier-._~"));
    RunSync(repository.RefreshAccessToken("old refresh"));
    auto const requests = identity.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (auto const& request : requests) {
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Target, "/identity/connect/token");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    }
    // The field order is compared as well as the values. In the code "/" becomes %2F and "+"
    // becomes %2B, while the verifier's "-._~" are unreserved characters and stay as they are.
    EXPECT_EQ(requests[0].Body,
        "client_id=runeholm-mobile&grant_type=authorization_code&redirect_uri=runeholm%3A%2F%2Foauthredirect%2Fsignin-oidc"
        "&code=code%2Fwith%2Bchars&code_verifier=verifier-._~");
    // A space is written as "+" in this encoding, which is why a literal plus must be escaped as
    // %2B: otherwise the two could not be told apart.
    EXPECT_EQ(requests[1].Body, "client_id=runeholm-mobile&grant_type=refresh_token&refresh_token=old+refresh");
    EXPECT_TRUE(handler.calls.empty()) << "the response handler is not told of token answers";
}

TEST_F(TokenEndpoint, ASuccessfulAnswerCarriesBothTokens)
{
    Answer(Reply::Json(R"({"access_token":"a.b.c","refresh_token":"r-1","expires_in":3600,"token_type":"Bearer"})"));
    auto const answer = RunSync(repository.RefreshAccessToken("r-0"));
    EXPECT_EQ(answer.AccessToken, "a.b.c");
    EXPECT_EQ(answer.RefreshToken, "r-1");
    EXPECT_EQ(answer.ExpiresIn, 3600);
    EXPECT_FALSE(answer.Error.has_value());
}

TEST_F(TokenEndpoint, ErrorsMapByTheErrorMemberFirstThenByTheNamedStatus)
{
    struct Case {
        Reply reply;
        char const* type;
        char const* message;
    };
    // An "error" member wins over the status, so invalid_grant with 400 and
    // temporarily_unavailable with 200 both give the OAuth exception. Without that member a
    // failing status decides, and 599, which has no name, appears as its number. A 200 with an
    // empty body gives the serialization exception. A missing correlation header leaves the text
    // after "CorrelationID: " empty.
    std::vector<Case> const cases {
        { Reply::Json(R"({"error":"invalid_grant","error_description":"used"})", 400).With("x-correlation", "k1"), "oauth",
            "Velmira oauth exception: invalid_grant. CorrelationID: k1" },
        { Reply::Json(R"({"error":"temporarily_unavailable"})", 200), "oauth",
            "Velmira oauth exception: temporarily_unavailable. CorrelationID: " },
        { Reply::Json("", 401).With("x-correlation", "k2"), "status", "Status code 401: Unauthorized. CorrelationID: k2" },
        { Reply::Text("<h1>oops</h1>", 500, "text/html"), "status", "Status code 500: InternalServerError. CorrelationID: " },
        { Reply::Json(R"({"unexpected":true})", 403), "status", "Status code 403: Forbidden. CorrelationID: " },
        { Reply::Json("", 599), "status", "Status code 599: 599. CorrelationID: " },
        { Reply::Json("", 200), "json", "Json serialization exception" },
    };
    for (auto const& c : cases) {
        Answer(c.reply);
        try {
            RunSync(repository.RefreshAccessToken("r"));
            // Reached only when nothing was thrown; FAIL also ends the test, so later cases do not
            // run.
            FAIL() << c.message;
        } catch (Exceptions::VelmiraOAuthException const& error) {
            // The handler that is entered reveals the actual type, and this compares it with the
            // expected one. An exception of another type would leave the test and fail it.
            EXPECT_STREQ(c.type, "oauth");
            EXPECT_STREQ(error.what(), c.message);
        } catch (Exceptions::HttpStatusCodeException const& error) {
            EXPECT_STREQ(c.type, "status");
            EXPECT_STREQ(error.what(), c.message);
        } catch (Exceptions::JsonSerializationException const& error) {
            EXPECT_STREQ(c.type, "json");
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_FALSE(error.InnerException()) << "an empty body has no parser error";
        }
    }
}

TEST_F(TokenEndpoint, ASuccessWithoutAnAccessTokenIsUnreadable)
{
    // Four ways of having no usable token: the member is absent, empty, null, or the whole object
    // is empty. Each arrives with status 200, so the status alone cannot reveal the problem.
    for (auto const* body : { R"({"refresh_token":"r-1","expires_in":3600})", R"({"access_token":"","refresh_token":"r-1"})",
             R"({"access_token":null})", "{}" }) {
        Answer(Reply::Json(body));
        // Both grants are tried with each body, because both must refuse it in the same way.
        for (bool const refresh : { false, true }) {
            try {
                if (refresh)
                    RunSync(repository.RefreshAccessToken("r-0"));
                else
                    RunSync(repository.ConnectToken("code", "verifier"));
                // Records the failure and goes on, unlike FAIL, so the remaining bodies and grants
                // are still tried.
                ADD_FAILURE() << body << " was taken for tokens";
            } catch (Exceptions::JsonSerializationException const& error) {
                // The exact wording is left open; the message only has to name the member that was
                // missing.
                EXPECT_NE(error.InnerMessage().find("access_token"), std::string::npos) << body << ": " << error.InnerMessage();
            }
        }
    }
}
