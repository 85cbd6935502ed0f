// Tests of the identity service's sign-in (address, redirect, exchange) and Google's outcomes.
#include "main_menu/GoogleSignInService.h"
#include "main_menu/Pkce.h"
#include "main_menu/SignInException.h"
#include "main_menu/VelmiraSignInService.h"

#include "core/EnvironmentConst.h"
#include "platform/async/RunSync.h"
#include "platform/services/DesktopFirebase.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Runeholm::UI::MainMenu;
using namespace Platform::Services;
using Data::Models::OAuthResponse;

namespace {

// Keeps outcomes in the order they arrive, so a test can check both their number and their
// content. Failures stay as exception pointers and are rethrown by the tests to examine their
// type.
struct Recorder final : ISignInServiceDelegate {
    std::vector<SignInResult> successes;
    std::vector<std::exception_ptr> failures;
    void SignInSuccess(SignInResult result) override { successes.push_back(std::move(result)); }
    void SignInFailure(std::exception_ptr ex) override { failures.push_back(std::move(ex)); }
};

// The token endpoint as the sign-in sees it; what reached it is kept.
struct TokenEndpoint final : Data::Repositories::IOAuthTokenRepository {
    std::vector<std::pair<std::string, std::string>> exchanges;
    // When set, the exchange throws instead of answering.
    bool refuse = false;
    // Optional, so that a test can leave the token out of the answer altogether as well as send an
    // empty one.
    std::optional<std::string> accessToken = "access-1";
    std::optional<std::string> refreshToken = "refresh-1";

    // This is a coroutine, so the exception belongs to the task and reaches the service where it
    // awaits the result.
    Platform::Async::Task<OAuthResponse> ConnectToken(std::string code, std::string codeVerifier) override
    {
        // Recorded before the refusal, so a refused attempt counts as an exchange too.
        exchanges.emplace_back(code, codeVerifier);
        if (refuse)
            throw std::runtime_error("Velmira oauth exception: invalid_grant. CorrelationID: c1");
        OAuthResponse response;
        response.AccessToken = accessToken;
        response.RefreshToken = refreshToken;
        co_return response;
    }
    Platform::Async::Task<OAuthResponse> RefreshAccessToken(std::string) override { co_return OAuthResponse {}; }
};

} // namespace

// Compares the whole address, so a changed parameter, order or escape makes this fail. The address
// carries the challenge computed from the verifier and not the verifier itself, which is sent
// later with the code.
TEST(VelmiraSignInService, TheAuthorizeAddressCarriesTheClientRedirectAndChallenge)
{
    TokenEndpoint endpoint;
    VelmiraSignInService service(endpoint);
    std::string const verifier = service.GenerateCodeVerifier();
    std::string const url = service.GenerateSignInUrl(verifier);
    EXPECT_EQ(url,
        Data::EnvironmentConst::OAuthApiBaseUrl() + "/connect/authorize?client_id=" + Data::EnvironmentConst::OAuthClientId()
            + "&redirect_uri=" + Data::EnvironmentConst::OAuthRedirectUrl()
            + "&response_type=code&scope=runeholm%20offline_access&code_challenge=" + Pkce::Challenge(verifier)
            + "&code_challenge_method=S256&response_method=query");
    EXPECT_NE(service.GenerateCodeVerifier(), verifier); // each attempt has its own
}

// Shows the order of one attempt: generate the verifier, set the redirect address and the
// delegate, then run the sign-in. The service remembers the verifier it generated, since the test
// does not pass it back.
TEST(VelmiraSignInService, ARecognisedRedirectIsExchangedWithTheAttemptsVerifier)
{
    TokenEndpoint endpoint;
    VelmiraSignInService service(endpoint);
    Recorder recorder;
    std::string const verifier = service.GenerateCodeVerifier();
    service.SetRedirectUrl(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=abc123&scope=runeholm&session_state=q");
    service.SetDelegate(&recorder);
    Platform::Async::RunSync(service.SignInAsync());
    ASSERT_EQ(endpoint.exchanges.size(), 1u);
    // The code is cut out of the address before the next parameter and paired with the verifier of
    // this attempt.
    EXPECT_EQ(endpoint.exchanges[0], std::make_pair(std::string("abc123"), verifier));
    ASSERT_EQ(recorder.successes.size(), 1u);
    EXPECT_TRUE(recorder.failures.empty());
    EXPECT_EQ(recorder.successes[0].Provider, "Velmira");
    EXPECT_EQ(recorder.successes[0].AccessToken, "access-1");
    EXPECT_EQ(recorder.successes[0].RefreshToken, "refresh-1");

    // The redirect was used up: signing in again asks nothing.
    Platform::Async::RunSync(service.SignInAsync());
    // Still one exchange after the second call, so the same code is not sent twice.
    EXPECT_EQ(endpoint.exchanges.size(), 1u);
}

// The endpoint's exception is passed to the delegate and does not escape from SignInAsync; if it
// did, RunSync would end the test here.
TEST(VelmiraSignInService, ARefusedExchangeIsOneFailureAndNoSuccess)
{
    TokenEndpoint endpoint;
    endpoint.refuse = true;
    VelmiraSignInService service(endpoint);
    Recorder recorder;
    service.GenerateCodeVerifier();
    service.SetRedirectUrl(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=abc&x=1");
    service.SetDelegate(&recorder);
    Platform::Async::RunSync(service.SignInAsync());
    EXPECT_TRUE(recorder.successes.empty());
    ASSERT_EQ(recorder.failures.size(), 1u);
    // The original exception can still be caught as a runtime_error after its way through the
    // delegate.
    EXPECT_THROW(std::rethrow_exception(recorder.failures[0]), std::runtime_error);
}

TEST(VelmiraSignInService, AddressesThatAreNotTheRedirectAreIgnored)
{
    TokenEndpoint endpoint;
    VelmiraSignInService service(endpoint);
    Recorder recorder;
    service.SetDelegate(&recorder);
    // The first address merely contains the redirect further on, the second has nothing after its
    // code, and the third is empty.
    for (std::string const& url : { std::string("https://evil.example/?r=") + Data::EnvironmentConst::OAuthRedirectUrl() + "?code=x&y",
             Data::EnvironmentConst::OAuthRedirectUrl() + "?code=last", std::string() }) {
        service.SetRedirectUrl(url);
        Platform::Async::RunSync(service.SignInAsync());
    }
    // An unrecognised address is passed over in silence: no exchange, and neither delegate method
    // is called.
    EXPECT_TRUE(endpoint.exchanges.empty());
    EXPECT_TRUE(recorder.successes.empty());
    EXPECT_TRUE(recorder.failures.empty());
}

// The refresh token is optional in the answer. A missing one becomes an empty string in the
// result, and the sign-in still succeeds.
TEST(VelmiraSignInService, AnAnswerWithoutARefreshTokenStillSignsIn)
{
    TokenEndpoint endpoint;
    endpoint.refreshToken.reset();
    VelmiraSignInService service(endpoint);
    Recorder recorder;
    service.GenerateCodeVerifier();
    service.SetRedirectUrl(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=abc&x=1");
    service.SetDelegate(&recorder);
    Platform::Async::RunSync(service.SignInAsync());
    ASSERT_EQ(recorder.successes.size(), 1u);
    EXPECT_EQ(recorder.successes[0].RefreshToken, "");
}

TEST(VelmiraSignInService, AnAnswerWithoutAnAccessTokenIsAFailureNotAnEmptySession)
{
    // A token that is absent and one that is present but empty are to be treated alike. Both
    // rounds use a new service and recorder, so the counts start from zero.
    for (auto const& token : { std::optional<std::string>(), std::optional<std::string>("") }) {
        TokenEndpoint endpoint;
        endpoint.accessToken = token;
        VelmiraSignInService service(endpoint);
        Recorder recorder;
        service.GenerateCodeVerifier();
        service.SetRedirectUrl(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=abc&x=1");
        service.SetDelegate(&recorder);
        Platform::Async::RunSync(service.SignInAsync());
        EXPECT_TRUE(recorder.successes.empty());
        ASSERT_EQ(recorder.failures.size(), 1u);
        try {
            // Only a SignInException is caught below; any other type leaves the test and fails it.
            std::rethrow_exception(recorder.failures[0]);
        } catch (SignInException const& error) {
            EXPECT_EQ(error.Provider(), "Velmira");
            EXPECT_NE(std::string(error.what()).find("no access token"), std::string::npos) << error.what();
        }
    }
}

namespace {

// Google's account chooser as a phone shows it: the desktop cannot cancel or fail on demand.
struct Chooser final : IGoogleSignIn {
    // Keeps what the service configured, so the test can read the requested options afterwards.
    std::optional<GoogleSignInConfiguration> configuration;
    // When set, SignIn fails with this status instead of returning the user.
    std::optional<GoogleSignInStatusCode> failWith;
    int disconnects = 0;
    // The ID token has the three dot-separated parts of a JWT, a form that the desktop Firebase
    // accepts; a later case replaces it with one that is refused.
    GoogleSignInUser user { "g-42", "demo@example.com", "Demo",
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJnLTQyIiwiZW1haWwiOiJkZW1vQGV4YW1wbGUuY29tIn0.c2ln" };

    std::optional<GoogleSignInConfiguration> const& Configuration() const override { return configuration; }
    void SetConfiguration(GoogleSignInConfiguration value) override { configuration = value; }
    Platform::Async::Task<GoogleSignInUser> SignIn() override
    {
        if (failWith)
            throw GoogleSignInException(*failWith, "chooser");
        co_return user;
    }
    Platform::Async::Task<GoogleSignInUser> SignInSilently() override { co_return user; }
    void SignOut() override { }
    void Disconnect() override { ++disconnects; }
};

} // namespace

// Follows a successful attempt through the chooser and then Firebase to the delegate. The
// configuration must ask for the ID token, because that token is what the service hands on.
TEST(GoogleSignInService, SuccessHandsBackTheGoogleIdTokenWithoutARefreshToken)
{
    Chooser chooser;
    DesktopFirebase firebase;
    GoogleSignInService service(chooser, firebase);
    Recorder recorder;
    service.SetDelegate(&recorder);
    Platform::Async::RunSync(service.SignInAsync());
    EXPECT_EQ(chooser.disconnects, 1);
    ASSERT_TRUE(chooser.configuration);
    EXPECT_TRUE(chooser.configuration->RequestIdToken);
    EXPECT_TRUE(chooser.configuration->RequestEmail);
    EXPECT_FALSE(chooser.configuration->UseGameSignIn);
    ASSERT_EQ(recorder.successes.size(), 1u);
    EXPECT_EQ(recorder.successes[0].Provider, "Google");
    // The token handed back is the one from the chooser's user and not one issued by Firebase.
    EXPECT_EQ(recorder.successes[0].AccessToken, chooser.user.IdToken);
    EXPECT_EQ(recorder.successes[0].RefreshToken, "");
}

TEST(GoogleSignInService, CancelingIsSilentAndOtherFailuresNameTheirStep)
{
    struct Case {
        std::optional<GoogleSignInStatusCode> status;
        std::string idToken;
        char const* failure; // nullptr: no delegate call at all
    };
    // Canceled and Error both end without a delegate call. NetworkError fails in the chooser's
    // step, named "Sign in". In the last case the chooser succeeds, but Firebase rejects the
    // token, so the message names "Firebase".
    Case const cases[] = {
        { GoogleSignInStatusCode::Canceled, "x", nullptr },
        { GoogleSignInStatusCode::Error, "x", nullptr },
        { GoogleSignInStatusCode::NetworkError, "x", "Sign In exception.\nProvider: Google.\nSign in" },
        { std::nullopt, "not-a-jwt", "Sign In exception.\nProvider: Google.\nFirebase" },
    };
    for (auto const& c : cases) {
        // The chooser, service and recorder are new for each case, so no outcome carries over into
        // the next.
        Chooser chooser;
        chooser.failWith = c.status;
        chooser.user.IdToken = c.idToken;
        DesktopFirebase firebase;
        GoogleSignInService service(chooser, firebase);
        Recorder recorder;
        service.SetDelegate(&recorder);
        Platform::Async::RunSync(service.SignInAsync());
        EXPECT_TRUE(recorder.successes.empty());
        if (!c.failure) {
            EXPECT_TRUE(recorder.failures.empty());
            // For the silent cases there is no exception to look at, so the checks below are
            // skipped.
            continue;
        }
        ASSERT_EQ(recorder.failures.size(), 1u);
        try {
            std::rethrow_exception(recorder.failures[0]);
        } catch (SignInException const& error) {
            // Comparing with a std::string compares the text; two plain character pointers would
            // be compared by address.
            EXPECT_EQ(error.what(), std::string(c.failure));
            // The error that caused the failure stays attached to the one that names the step.
            EXPECT_TRUE(error.InnerException());
        }
    }
}
