// A sign-in through the realm's identity page (the headless web view fills the form, the game's
// redirect is recognised, the code is exchanged with PKCE), then the thirteen start-up requests.
#include "main_menu/VelmiraSignInService.h"

#include "api/OAuthTokenRepository.h"
#include "core/EnvironmentConst.h"
#include "core/JWTService.h"
#include "main_menu/Pkce.h"
#include "main_menu/PlayerDataLoad.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "collection/Dictionary.h"
#include "shell/GameState.h"
#include "platform/async/RunSync.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/HeadlessWebViewFactory.h"

#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Runeholm::UI::MainMenu;
using namespace Platform::Services;

namespace {

// Plays the sign-in and the start-up load from end to end against one realm shared by the suite.
// SignIn pumps the dispatcher while the web view reports addresses; an address carrying a code
// goes to the sign-in service, whose outcome lands in the recorder. The tests then read the
// recorder and the address list. The load test also takes the access token from the recorder and
// sends it as a bearer header on a second client. The status handler does nothing, so the
// exception expected in the last test does not come from it.
struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

// Outcomes are collected in vectors, not flags, so a test can tell one callback from a repeated
// one. While both are empty, SignIn takes it that no answer has arrived yet.
struct Recorder final : ISignInServiceDelegate {
    std::vector<SignInResult> successes;
    std::vector<std::exception_ptr> failures;
    void SignInSuccess(SignInResult result) override { successes.push_back(std::move(result)); }
    void SignInFailure(std::exception_ptr ex) override { failures.push_back(std::move(ex)); }
};

class StartUpFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("start-up-flow"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies can use the realm's
        // address without checking again.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
    }

    // Runs the main menu's part: open the page, hand every reached address to the service.
    void SignIn(HeadlessSignIn credentials)
    {
        // Locals are destroyed in reverse order, so the view goes first, while the callbacks, the
        // service and the repository its reports lead to still exist.
        Data::Repositories::OAuthTokenRepository repository(client, responses);
        VelmiraSignInService service(repository);
        HeadlessWebViewFactory factory(std::move(credentials), dispatcher);
        std::vector<std::string> reached;
        bool redirected = false;
        WebViewCallbacks callbacks;
        auto onAddress = [&](std::string const& url) {
            // Recorded before the check for a code, so the redirect itself also counts as a
            // reached address.
            reached.push_back(url);
            if (!Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl()))
                return;
            redirected = true;
            // SignIn takes no arguments, so the redirect address and the delegate have to be in
            // place before the call.
            service.SetRedirectUrl(url);
            service.SetDelegate(&recorder);
            service.SignIn();
        };
        callbacks.pageLoaded = onAddress;
        // A redirect the view cannot load as a page arrives as an error, so errors take the same
        // path as loaded pages and only the error text is dropped.
        callbacks.pageError = [&](std::string const& url, std::string const&) { onAddress(url); };
        auto view = factory.Create({}, callbacks);
        // A session cookie left by an earlier test could let the identity page pass over the form,
        // which would hide a wrong password.
        view->ClearCookies();
        // PKCE binds the code to this verifier, so the service object that builds the address must
        // also be the one that exchanges the code.
        view->LoadUrl(service.GenerateSignInUrl(service.GenerateCodeVerifier()));

        // One deadline covers both loops, so a silent realm ends the wait after 20 seconds with an
        // empty recorder instead of hanging the suite.
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Two addresses are enough to stop: after a wrong password the second is the form again
        // and no outcome will follow, so waiting longer would only run into the deadline.
        while (
            recorder.successes.empty() && recorder.failures.empty() && reached.size() < 2 && std::chrono::steady_clock::now() < deadline) {
            // The wait is cut into slices of 100 ms so that the deadline is checked even when no
            // work arrives. Drain then runs the queued work on this thread.
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
        // With the right password the second address is the redirect, which ends the first loop
        // while the exchange may still be running. This loop waits for its outcome and is passed
        // over when no code was seen.
        while (redirected && recorder.successes.empty() && recorder.failures.empty() && std::chrono::steady_clock::now() < deadline) {
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
        addresses = reached;
    }

    static inline TestSupport::TestRealm* realm = nullptr;
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Platform::Net::HttpClient client;
    NoStatusCheck responses;
    Recorder recorder;
    std::vector<std::string> addresses;
};

} // namespace

TEST_F(StartUpFlow, TheDemoAccountSignsInAndGetsAFreshAccessTokenAndARefreshToken)
{
    SignIn({ "demo", "demo" });
    ASSERT_TRUE(recorder.failures.empty());
    // Exactly one success also rules out a redirect that was handled twice.
    ASSERT_EQ(recorder.successes.size(), 1u);
    auto const& result = recorder.successes[0];
    EXPECT_EQ(result.Provider, "Velmira");
    EXPECT_FALSE(result.RefreshToken.empty());
    EXPECT_FALSE(Data::JWTService().IsJwtExpired(result.AccessToken)) << "a fresh JWT with its expiry";
    ASSERT_GE(addresses.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the last address must begin with the redirect address and its code.
    EXPECT_EQ(addresses.back().rfind(Data::EnvironmentConst::OAuthRedirectUrl() + "?code=", 0), 0u);
}

TEST_F(StartUpFlow, AWrongPasswordStaysOnThePageAndExchangesNothing)
{
    SignIn({ "demo", "not-the-password" });
    // The service is started only for an address with a code, so two empty lists here mean that no
    // exchange reported anything.
    EXPECT_TRUE(recorder.successes.empty());
    EXPECT_TRUE(recorder.failures.empty());
    ASSERT_EQ(addresses.size(), 2u); // the page, then the page again with its error
    for (auto const& url : addresses)
        EXPECT_FALSE(Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl())) << url;
}

TEST_F(StartUpFlow, AfterSignInTheThirteenRequestsBringTheWholePlayer)
{
    SignIn({ "demo", "demo" });
    ASSERT_EQ(recorder.successes.size(), 1u);
    // A separate client keeps the base address and the bearer header away from the one used for
    // signing in.
    Platform::Net::HttpClient api;
    api.SetBaseAddress(realm->Url());
    api.DefaultRequestHeaders().Set("Authorization", "Bearer " + recorder.successes[0].AccessToken);
    Data::Repositories::HeroesRepository heroes(api, responses);
    Data::Repositories::AssetsRepository assets(api, responses);
    Data::Repositories::TeamsRepository teams(api, responses);
    Data::Repositories::ServerTimeRepository serverTime(api, responses);
    Data::Repositories::ExpeditionsRepository expeditions(api, responses);
    Data::Repositories::UserRepository user(api, responses);
    Data::Repositories::PveRepository pve(api, responses);

    auto answers = Platform::Async::RunSync(PlayerDataLoad::Request({ heroes, assets, teams, serverTime, expeditions, user, pve }));
    // Looks for a currency code among the sums; an empty balance gives false.
    auto has = [](std::vector<Data::Models::SumModel> const& sums, char const* code) {
        return std::any_of(sums.begin(), sums.end(), [&](Data::Models::SumModel const& sum) { return sum.Currency == code; });
    };
    EXPECT_TRUE(has(answers.balance, "FUR"));
    EXPECT_TRUE(has(answers.balance, "ENR"));
    EXPECT_EQ(answers.rarities.size(), 6u);

    UI::Dictionary dictionary = UI::Dictionary::WithEditorDefaults();
    UI::GameState state;
    // The state holds only a pointer, so the dictionary is declared first and outlives it. The
    // loop at the end reads the same object to see what the load filled in.
    state.Dic = &dictionary;
    // The answers are moved away here, so the checks on balance and rarities have to come before.
    state.ApplyLoad(std::move(answers), PlayerDataLoad::DeviceNow());
    EXPECT_FALSE(state.InventoryData.empty());
    EXPECT_FALSE(state.HeroNames.empty());
    EXPECT_EQ(state.Abilities.size(), 11u);
    // Stops the test on a wrong count, because the next line indexes the first two teams.
    ASSERT_EQ(state.TeamData.size(), 3u);
    EXPECT_LE(state.TeamData[0].Name, state.TeamData[1].Name);
    // The offset may lie up to five seconds to either side, which leaves room for the time the
    // requests take.
    EXPECT_LE(std::abs(state.ServerTimestampSecondsOffset), 5);
    EXPECT_EQ(state.UserNick.empty(), false);
    EXPECT_FALSE(state.PveDifficultiesData.empty());
    for (auto const& entry : dictionary.CardDictionary)
        EXPECT_FALSE(entry.Evolve.empty()) << entry.Rare << " was not completed from the server";
}

TEST_F(StartUpFlow, OneRefusedRequestFailsTheWholeLoad)
{
    Platform::Net::HttpClient api;
    api.SetBaseAddress(realm->Url()); // no token: every request is refused
    Data::Repositories::HeroesRepository heroes(api, responses);
    Data::Repositories::AssetsRepository assets(api, responses);
    Data::Repositories::TeamsRepository teams(api, responses);
    Data::Repositories::ServerTimeRepository serverTime(api, responses);
    Data::Repositories::ExpeditionsRepository expeditions(api, responses);
    Data::Repositories::UserRepository user(api, responses);
    Data::Repositories::PveRepository pve(api, responses);
    // RunSync passes the task's exception on to the caller, so one refusal surfaces here in place
    // of partly filled answers.
    EXPECT_THROW(Platform::Async::RunSync(PlayerDataLoad::Request({ heroes, assets, teams, serverTime, expeditions, user, pve })),
        Data::Exceptions::HttpStatusCodeException);
}
