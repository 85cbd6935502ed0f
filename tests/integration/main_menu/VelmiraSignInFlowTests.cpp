// A sign-in through the realm's identity page: the headless web view fills the form, the game's
// redirect is recognised, and the code is exchanged for tokens with PKCE.
#include "main_menu/VelmiraSignInService.h"

#include "api/OAuthTokenRepository.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/JWTService.h"
#include "main_menu/Pkce.h"
#include "platform/async/RunSync.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/EmbeddedRealm.h"
#include "platform/services/HeadlessWebViewFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Runeholm::UI::MainMenu;
using namespace Platform::Services;
namespace fs = std::filesystem;

namespace {

// Signs in against a realm that the suite starts itself, with its database in a temporary folder.
// The suite's set-up points the deployment settings at that realm before a test builds an address,
// so the page and the token exchange both go there. SignIn then pumps the dispatcher: reached
// addresses are recorded, the one with a code starts the exchange, and the outcome reaches the
// recorder through the delegate. When the realm program is not found, the static pointer stays
// null and each test is skipped.
struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

struct Recorder final : ISignInServiceDelegate {
    std::vector<SignInResult> successes;
    std::vector<std::exception_ptr> failures;
    void SignInSuccess(SignInResult result) override { successes.push_back(std::move(result)); }
    void SignInFailure(std::exception_ptr ex) override { failures.push_back(std::move(ex)); }
};

class VelmiraSignInFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // An empty path means there is no program to start. Returning leaves realm null, which
        // SetUp turns into a skip.
        std::string const program = EmbeddedRealm::LocateProgram();
        if (program.empty())
            return;
        // The process id in the name keeps test programs running at the same time out of each
        // other's database.
        folder = fs::temp_directory_path() / ("rh-signin-flow-" + std::to_string(getpid()));
        // Ids are reused, so a folder left by an earlier process could bring old data along; a
        // missing folder is no error.
        fs::remove_all(folder);
        realm = new EmbeddedRealm(program, folder / "realm.db");
        auto& settings = Data::DeploymentSettings::Current();
        // The address is known only from the running realm, so the settings follow its
        // construction. The identity pages live below the same address.
        settings.Set(Data::DeploymentSettings::API_BASE_URL, realm->Url());
        settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, realm->Url() + "/identity");
        // Comes after both Set calls, so that what is read from here on starts from the new
        // addresses.
        Data::EnvironmentConst::Reset();
    }
    static void TearDownTestSuite()
    {
        // The realm goes before its folder, so the database is not removed from under it. Deleting
        // null does nothing, which covers the skipped suite.
        delete realm;
        realm = nullptr;
        fs::remove_all(folder);
    }
    void SetUp() override
    {
        if (!realm)
            GTEST_SKIP() << "runeholm-realm was not built";
    }

    // Runs the main menu's part: open the page, hand every reached address to the service.
    void SignIn(HeadlessSignIn credentials)
    {
        Data::Repositories::OAuthTokenRepository repository(client, responses);
        VelmiraSignInService service(repository);
        HeadlessWebViewFactory factory(std::move(credentials), dispatcher);
        std::vector<std::string> reached;
        bool redirected = false;
        WebViewCallbacks callbacks;
        auto onAddress = [&](std::string const& url) {
            reached.push_back(url);
            // Ordinary pages carry no code and end here, already recorded; only the game's
            // redirect goes further.
            if (!Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl()))
                return;
            redirected = true;
            service.SetRedirectUrl(url);
            service.SetDelegate(&recorder);
            // Only starts the exchange. The handler returns at once, and the second loop below
            // keeps draining until the delegate has been told.
            Platform::Async::Spawn(service.SignInAsync());
        };
        callbacks.pageLoaded = onAddress;
        callbacks.pageError = [&](std::string const& url, std::string const&) { onAddress(url); };
        auto view = factory.Create({}, callbacks);
        view->ClearCookies();
        // The verifier made here has to match the later exchange, so one service object serves the
        // whole attempt.
        view->LoadUrl(service.GenerateSignInUrl(service.GenerateCodeVerifier()));

        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Ends at an outcome, at the second address or at the deadline. A wrong password gives the
        // form twice and no outcome, so the address count is what ends that case early.
        while (recorder.successes.empty() && recorder.failures.empty() && reached.size() < 2 &&
               std::chrono::steady_clock::now() < deadline) {
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
        // Needed when the second address was the redirect: the loop above has ended, but the
        // tokens may still be on their way.
        while (redirected && recorder.successes.empty() && recorder.failures.empty() &&
               std::chrono::steady_clock::now() < deadline) {
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
        // Copied to the fixture because the tests look at the addresses after this method's locals
        // are gone.
        addresses = reached;
    }

    static inline EmbeddedRealm* realm = nullptr;
    static inline fs::path folder;
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Platform::Net::HttpClient client;
    NoStatusCheck responses;
    Recorder recorder;
    std::vector<std::string> addresses;
};

} // namespace

TEST_F(VelmiraSignInFlow, TheDemoAccountSignsInAndGetsAFreshAccessTokenAndARefreshToken)
{
    SignIn({"demo", "demo"});
    ASSERT_TRUE(recorder.failures.empty());
    ASSERT_EQ(recorder.successes.size(), 1u);
    auto const& result = recorder.successes[0];
    EXPECT_EQ(result.Provider, "Velmira");
    EXPECT_FALSE(result.RefreshToken.empty());
    EXPECT_FALSE(Data::JWTService().IsJwtExpired(result.AccessToken)) << "a fresh JWT with its expiry";
    // At least the form and the redirect must have been reached; this also guards the call to
    // back() below.
    ASSERT_GE(addresses.size(), 2u);
    EXPECT_EQ(addresses.back().rfind(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=", 0), 0u);
}

TEST_F(VelmiraSignInFlow, AWrongPasswordStaysOnThePageAndExchangesNothing)
{
    SignIn({"demo", "not-the-password"});
    // Neither outcome may be reported: without a code in an address the exchange is not started.
    EXPECT_TRUE(recorder.successes.empty());
    EXPECT_TRUE(recorder.failures.empty());
    ASSERT_EQ(addresses.size(), 2u); // the page, then the page again with its error
    for (auto const& url : addresses)
        EXPECT_FALSE(Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl())) << url;
}
