// Desktop Google sign-in against a scripted development issuer: the page in a web view, the
// redirect, the remembered account and the silent renewal.
#include "SessionFixture.h"
#include "api/GoogleAccountPrefsStore.h"
#include "platform/async/RunSync.h"
#include "platform/services/DesktopGoogleSignIn.h"

using namespace Platform::Services;
using namespace std::chrono_literals;
using Platform::Async::RunSync;
using Reply = TestSupport::ScriptedHttpServer::Reply;

namespace {

// A web view that "completes" the issuer's page by going to the redirect the test scripts.
struct ScriptedWebViews final : IWebViewFactory {
    // Addresses in the order in which the views were told to load them, gathered here because a
    // view may be gone when the test looks.
    std::vector<std::string> loaded;
    std::function<std::string(std::string const& url)> answer; // the address the page ends on

    // Refers back to the factory for the log and the answer, so the factory must outlive its
    // views.
    struct View final : IWebView {
        ScriptedWebViews& owner;
        WebViewCallbacks callbacks;
        // Shared with the posted callbacks: the destructor sets it to false, and a callback that
        // runs later can read it without touching the destroyed view.
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        View(ScriptedWebViews& o, WebViewCallbacks c)
            : owner(o)
            , callbacks(std::move(c))
        {
        }
        ~View() override { *alive = false; }
        void LoadUrl(std::string const& url) override
        {
            owner.loaded.push_back(url);
            auto const end = owner.answer(url);
            // The end address is reported through pageError, whether it is the app's own redirect
            // or an address that cannot be reached. It is posted to the main thread's dispatcher,
            // and the lambda holds copies of the flag and the callbacks because the view may be
            // destroyed before it runs.
            Platform::Async::MainThreadDispatcher::Instance().Post([alive = alive, callbacks = callbacks, end] {
                if (*alive)
                    callbacks.pageError(end, "");
            });
        }
        void ClearCookies() override { }
        void SetMargins(int, int, int, int) override { }
        void SetVisibility(bool) override { }
        bool GetVisibility() const override { return true; }
    };
    std::unique_ptr<IWebView> Create(WebViewOptions, WebViewCallbacks callbacks) override
    {
        return std::make_unique<View>(*this, std::move(callbacks));
    }
};

// Three Base64url parts joined by dots, in the shape of a JWT; the last is just an encoded word,
// not a computed signature. The same email gives the same text, so tests can compare a received
// token with a fresh call.
std::string IdToken(std::string const& email)
{
    auto part = [](std::string const& json) { return Platform::Crypto::Base64UrlEncode(Platform::Crypto::AsBytes(json)); };
    return part(R"({"alg":"HS256"})") + "." + part(R"({"sub":"g-7","email":")" + email + R"(","exp":4102444800})") + "." + part("sig");
}

// Returns the raw text between "name=" and the next '&' or the end of the address, without
// decoding it. The name must be present. For "?redirect_uri=r&state=s1", asking for "state" skips
// its five letters and the '=' and gives "s1".
std::string QueryOf(std::string const& url, std::string const& name)
{
    auto const at = url.find(name + "=");
    auto const end = url.find('&', at);
    return url.substr(at + name.size() + 1, end == std::string::npos ? std::string::npos : end - at - name.size() - 1);
}

// The order of the members matters: signIn is built from accounts and webViews, so it has to come
// after them.
struct DesktopGoogle : ApiTests::SessionFixture {
    Data::GoogleAccountPrefsStore accounts { prefs };
    ScriptedWebViews webViews;
    DesktopGoogleSignIn signIn { identity.BaseUrl() + "/identity/dev-google", "runeholm://oauthredirect/signin-oidc", accounts, &webViews };

    DesktopGoogle()
    {
        // The issuer renews the account "acc-1" and answers 400 to every other request. The
        // sign-in page needs no reply here, since the scripted web view decides where it ends.
        identity.SetScript([](auto const& request) {
            if (request.Target == "/identity/dev-google/silent" && request.Body == "account=acc-1")
                return Reply::Json(R"({"id_token":")" + IdToken("p@example.com") + R"(","expires_in":3600,"email":"p@example.com"})");
            return Reply::Json(R"({"error":"invalid_grant"})", 400);
        });
    }
};

// Turns the outcome of a call into a status that can be compared, with Success for a call that
// returns. An exception of another type is not caught and fails the test.
GoogleSignInStatusCode StatusOf(std::function<void()> call)
{
    try {
        call();
    } catch (GoogleSignInException const& error) {
        return error.Status();
    }
    return GoogleSignInStatusCode::Success;
}

} // namespace

TEST_F(DesktopGoogle, SignsInThroughTheIssuersPageAndRemembersTheAccount)
{
    // The state is copied from the address that was loaded; an answer with a different one is
    // refused, as the next test shows.
    webViews.answer = [](std::string const& url) {
        return "runeholm://oauthredirect/signin-oidc/google?id_token=" + IdToken("p@example.com")
            + "&account=acc-1&state=" + QueryOf(url, "state");
    };
    auto const user = RunSync(signIn.SignIn());
    EXPECT_EQ(user.Email, "p@example.com");
    EXPECT_EQ(user.UserId, "g-7");
    EXPECT_EQ(user.IdToken, IdToken("p@example.com"));
    ASSERT_EQ(webViews.loaded.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The state that follows is left out of the comparison.
    EXPECT_EQ(webViews.loaded[0].rfind(
                  identity.BaseUrl() + "/identity/dev-google/signin?redirect_uri=runeholm://oauthredirect/signin-oidc/google&state=", 0),
        0u);
    EXPECT_EQ(accounts.Load(), "acc-1");

    // Works without a web page because the sign-in above stored "acc-1", the account the scripted
    // issuer accepts.
    auto const renewed = RunSync(signIn.SignInSilently());
    EXPECT_EQ(renewed.Email, "p@example.com");
}

TEST_F(DesktopGoogle, RefusesAnswersOfAnotherAttemptOrWithoutTokens)
{
    // InternalError, not Error or Canceled: the sign-in service takes those two for a closed
    // chooser and tells the player nothing.
    webViews.answer = [](std::string const&) {
        // Has a token and an account, but a state that was not taken from the loaded address.
        return std::string("runeholm://oauthredirect/signin-oidc/google?id_token=x.y.z&account=a&state=forged");
    };
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignIn()); }), GoogleSignInStatusCode::InternalError);
    // Now the state matches, but there is neither a token nor an account.
    webViews.answer = [](std::string const& url) { return "runeholm://oauthredirect/signin-oidc/google?state=" + QueryOf(url, "state"); };
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignIn()); }), GoogleSignInStatusCode::InternalError);
    // A token parameter that is there without a value counts as no token, even beside a valid
    // account and state.
    webViews.answer = [](std::string const& url) {
        return "runeholm://oauthredirect/signin-oidc/google?id_token=&account=acc-1&state=" + QueryOf(url, "state");
    };
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignIn()); }), GoogleSignInStatusCode::InternalError);
    // Not the redirect at all: the page ended on an address that failed to load, which is a
    // network matter and not a bad answer.
    webViews.answer = [](std::string const&) { return std::string("http://unreachable.invalid/"); };
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignIn()); }), GoogleSignInStatusCode::NetworkError);
    // Checked once for all four attempts: a failed sign-in must not leave an account behind for
    // the silent one.
    EXPECT_FALSE(accounts.Load().has_value());
}

TEST_F(DesktopGoogle, LeavingThePageWithItsCancelLinkIsACancelNotAnError)
{
    // The cancel arrives as a normal redirect with an error parameter, and it carries the matching
    // state like any other answer.
    webViews.answer = [](std::string const& url) {
        return "runeholm://oauthredirect/signin-oidc/google?error=access_denied&state=" + QueryOf(url, "state");
    };
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignIn()); }), GoogleSignInStatusCode::Canceled);
    EXPECT_FALSE(accounts.Load().has_value());
}

TEST_F(DesktopGoogle, SilentSignInNeedsARememberedAccountTheIssuerAccepts)
{
    // Nothing has been remembered yet. The next call does have an account, but the issuer answers
    // it with 400, and both end in the same status.
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignInSilently()); }), GoogleSignInStatusCode::InvalidAccount);
    accounts.Save("revoked");
    EXPECT_EQ(StatusOf([&] { RunSync(signIn.SignInSilently()); }), GoogleSignInStatusCode::InvalidAccount);
    EXPECT_FALSE(accounts.Load().has_value()) << "a refused account is forgotten";

    DesktopGoogleSignIn unconfigured("", "runeholm://oauthredirect/signin-oidc", accounts, &webViews);
    EXPECT_EQ(StatusOf([&] { RunSync(unconfigured.SignIn()); }), GoogleSignInStatusCode::DeveloperError);
    EXPECT_EQ(StatusOf([&] { RunSync(unconfigured.SignInSilently()); }), GoogleSignInStatusCode::DeveloperError);
}

TEST_F(DesktopGoogle, TheSessionRenewsAGoogleTokenThroughTheIssuer)
{
    // Stored directly, because this test does not go through the page; it must be the account the
    // fixture's script renews.
    accounts.Save("acc-1");
    // A separate session, built with this fixture's signIn so that a Google renewal reaches the
    // scripted issuer.
    Data::SessionHandler session(prefs, responseHandler, nullptr, signIn, engineStore, Platform::Async::MainThreadDispatcher::Instance());
    auto client = Data::HttpClientFactory(session).Create();
    SignIn(ApiTests::MakeJwt(-1h), "Google");
    // The request itself sets off the renewal: the test never calls SignInSilently, yet the game
    // server must receive the token the issuer handed out.
    RunSync(client.PostAsync("/api/v1/users/get-me", std::nullopt));
    EXPECT_EQ(game.Requests().back().Header("Authorization"), "Bearer " + IdToken("p@example.com"));
    EXPECT_EQ(prefs.GetString(Data::PlayerPrefsKey::TokenProvider), "Google");
}
