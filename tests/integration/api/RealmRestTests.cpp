// The REST pipeline against a live realm: Google sign-in through the development issuer, the
// thirteen start-up requests at once, renewal of an expired token, errors and the picture cache.
#include "api/GoogleAccountPrefsStore.h"
#include "api/HttpClientFactory.h"
#include "api/ImagesRepository.h"
#include "api/OAuthTokenRepository.h"
#include "api/exceptions/VelmiraOAuthException.h"
#include "api/SessionHandler.h"
#include "platform/async/MainThreadDispatcher.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/MaintenanceRepository.h"
#include "api/repositories/PackagesRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/FileIO.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Random.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/DesktopGoogleSignIn.h"

#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Data;
using Platform::Async::RunSync;
using Platform::Async::Task;
namespace fs = std::filesystem;

namespace {

// Drives the repositories against a running realm shared by the suite, with new player storage for
// each test. Requests go from a repository through the client built on the session handler, which
// uses the tokens kept in the encrypted preferences. Tests arrange a sign-in state by writing
// those preferences, run the calls to completion with RunSync, then check the results, the stored
// tokens and the status codes recorded here.
struct Passes final : Runeholm::Data::IHttpResponseHandler {
    std::vector<int> statuses;
    void HandleStatusCode(int status, std::string, Platform::Net::HttpResponseMessage const&) override { statuses.push_back(status); }
};

// The development issuer's answer; the JSON names differ from the member names, so they are mapped
// explicitly.
struct DevGoogleAnswer {
    std::string IdToken;
    std::string Account;
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id_token", &DevGoogleAnswer::IdToken), Field("account", &DevGoogleAnswer::Account));
    }
};

// SetUp builds the client's whole chain for each test, while the realm itself is opened once and
// closed after the last test.
class RealmRest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("api-realm"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }

    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the pointers left null below
        // are not used.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
        // Has to come before the sign-in service is built, because its addresses are read from
        // EnvironmentConst at that moment.
        realm->UseAsServer();
        fs::path const folder = realm->Folder();
        // Removes tokens, cached files and tags left by the previous test, so each one starts
        // signed out.
        fs::remove_all(folder / "player");
        fs::create_directories(folder / "player");
        store = std::make_unique<Platform::Engine::PlayerPrefs>(folder / "player" / "prefs");
        prefs = std::make_unique<SecurePlayerPrefs>(*store, "integration pass phrase");
        accounts = std::make_unique<GoogleAccountPrefsStore>(*prefs);
        google = std::make_unique<Platform::Services::DesktopGoogleSignIn>(
            EnvironmentConst::OAuthApiBaseUrl() + "/dev-google", EnvironmentConst::OAuthRedirectUrl(), *accounts, nullptr);
        session = std::make_unique<SessionHandler>(
            *prefs, responses, nullptr, *google, *store, Platform::Async::MainThreadDispatcher::Instance());
        client = std::make_unique<Platform::Net::HttpClient>(HttpClientFactory(*session).Create());
    }

    // A player signed in with the development Google issuer, as the sign-in service would store it.
    void SignInWithGoogle(std::string const& email)
    {
        // A separate client without the session handler: this request needs no token, and its
        // status is not added to the recorded responses.
        Platform::Net::HttpClient plain;
        auto response = RunSync(plain.PostAsync(
            EnvironmentConst::OAuthApiBaseUrl() + "/dev-google/token", Platform::Net::HttpContent::FromForm({ { "email", email } })));
        // An ASSERT in a helper leaves only the helper; the test goes on, although it is already
        // marked as failed.
        ASSERT_EQ(response.StatusCode, 200) << response.Content.ReadAsString();
        std::vector<Platform::Json::JsonError> errors;
        auto answer = Platform::Json::JsonSerializer::Deserialize<DevGoogleAnswer>(response.Content.ReadAsString(), errors);
        ASSERT_TRUE(answer && !answer->IdToken.empty());
        // The ID token is stored as the access token, and the provider name next to it records
        // where the token came from.
        prefs->SetString(PlayerPrefsKey::AccessToken, answer->IdToken);
        prefs->SetString(PlayerPrefsKey::TokenProvider, "Google");
        accounts->Save(answer->Account);
    }

    // Static, so every test in the suite uses the same realm; it is set before the first SetUp.
    static inline TestSupport::TestRealm* realm = nullptr;
    Passes responses;
    // The declaration order matters: members are destroyed in reverse, so the client goes first,
    // then the session, and the store last, after everything built from it.
    std::unique_ptr<Platform::Engine::PlayerPrefs> store;
    std::unique_ptr<SecurePlayerPrefs> prefs;
    std::unique_ptr<GoogleAccountPrefsStore> accounts;
    std::unique_ptr<Platform::Services::DesktopGoogleSignIn> google;
    std::unique_ptr<SessionHandler> session;
    std::unique_ptr<Platform::Net::HttpClient> client;
};

// Awaits a task and drops its result, so that calls with different result types fit in one vector
// of Task<void>. The task is taken by value and therefore lives in the coroutine's own frame until
// it finishes.
template<typename T> Task<void> Discard(Task<T> task)
{
    (void)co_await std::move(task);
}

} // namespace

TEST_F(RealmRest, WithoutSignInTheServerRefusesWith401)
{
    Repositories::UserRepository users(*client, responses);
    try {
        RunSync(users.GetMe());
        FAIL() << "an anonymous request must be refused";
    } catch (Exceptions::HttpStatusCodeException const& error) {
        EXPECT_EQ(error.StatusCode(), 401);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the correlation ID after it differs from request to request.
        EXPECT_EQ(std::string(error.what()).rfind("Status code 401: 401. CorrelationID: ", 0), 0u) << error.what();
    }
    // The response handler sees the 401 as well, although the caller gets an exception.
    EXPECT_EQ(responses.statuses, (std::vector<int> { 401 }));
}

TEST_F(RealmRest, TheStartUpLoadRunsThirteenRequestsAtOnce)
{
    SignInWithGoogle("startup@example.com");
    Repositories::HeroesRepository heroes(*client, responses);
    Repositories::AssetsRepository assets(*client, responses);
    Repositories::TeamsRepository teams(*client, responses);
    Repositories::ServerTimeRepository time(*client, responses);
    Repositories::ExpeditionsRepository expeditions(*client, responses);
    Repositories::UserRepository users(*client, responses);
    Repositories::PveRepository pve(*client, responses);

    // The names are bound by position, so their order must follow the order of the calls given to
    // WhenAll.
    auto [heroList, names, abilities, rarities, teamList, serverTime, expeditionList, expeditionDifficulties, me, balance, chest,
        pveDifficulties, multipliers]
        = RunSync(Platform::Async::WhenAll(heroes.GetHeroAssets(), heroes.GetHeroNames(), heroes.GetAbilities(), assets.GetRarities(),
            teams.GetTeams(), time.GetTime(), expeditions.GetList(), expeditions.GetDifficulties(), users.GetMe(), users.GetMyBalance(),
            users.GetMyChestBalance(), pve.GetDifficulties(), pve.GetEnergyMultipliers()));

    // One recorded status per request; the sign-in went through its own client and does not count.
    EXPECT_EQ(responses.statuses.size(), 13u);
    EXPECT_FALSE(names.empty());
    EXPECT_FALSE(abilities.empty());
    EXPECT_EQ(rarities.size(), 6u);
    EXPECT_EQ(teamList.size(), 3u);
    EXPECT_GT(serverTime, 1700000000);
    EXPECT_FALSE(expeditionDifficulties.empty());
    EXPECT_FALSE(pveDifficulties.empty());
    EXPECT_FALSE(multipliers.empty());
    EXPECT_FALSE(me.Id.IsEmpty());
    EXPECT_EQ(me.Email, "startup@example.com");
    // The hero list may be empty for a new player, so only the entries present are checked.
    for (auto const& hero : heroList)
        EXPECT_FALSE(hero.ServerData.Id.IsEmpty());
    (void)expeditionList;
    (void)balance;
    (void)chest;
}

TEST_F(RealmRest, AnExpiredGoogleTokenIsRenewedSilentlyOnce)
{
    SignInWithGoogle("renewal@example.com");
    // A token the server would refuse, as after an hour away: it must be renewed before sending.
    prefs->SetString(PlayerPrefsKey::AccessToken, "expired.token.value");
    Repositories::UserRepository users(*client, responses);
    Repositories::ServerTimeRepository time(*client, responses);
    std::vector<Task<void>> calls;
    // Five time requests and one user request start together, all finding the same expired token
    // in the preferences.
    for (int i = 0; i < 5; ++i)
        calls.push_back(Discard(time.GetTime()));
    calls.push_back(Discard(users.GetMe()));
    RunSync(Platform::Async::WhenAll(std::move(calls)));
    // The stored token must have been replaced, while the provider stays the same, so the player
    // remains signed in the same way.
    EXPECT_NE(prefs->GetString(PlayerPrefsKey::AccessToken), "expired.token.value");
    EXPECT_EQ(prefs->GetString(PlayerPrefsKey::TokenProvider), "Google");
    // No recorded answer may be a 401: a request sent with the old token would show up here even
    // if a retry succeeded later.
    for (int status : responses.statuses)
        EXPECT_EQ(status, 200);
}

TEST_F(RealmRest, SettingsMaintenanceAndTheEnergyShopPage)
{
    SignInWithGoogle("shop@example.com");
    Repositories::SettingsRepository settings(*client, responses);
    Runeholm::Data::Repositories::MaintenanceRepository maintenance(*client, responses);
    Repositories::PackagesRepository packages(*client, responses);
    EXPECT_FALSE(RunSync(settings.GetMinAppVersion()).empty());
    auto window = RunSync(maintenance.GetMaintenanceInfo());
    // No planned maintenance is a valid answer, so the window is checked only when there is one;
    // it must not have started while the tests run.
    if (window) {
        EXPECT_FALSE(window->IsStarted);
    }
    auto energy = RunSync(packages.GetList("buy-energy", std::nullopt, 10000, std::nullopt));
    EXPECT_FALSE(energy.empty());
    // Checks that the category filter was applied, and not merely that some packages came back.
    for (auto const& package : energy)
        EXPECT_EQ(package.CategoryId, "buy-energy");
}

TEST_F(RealmRest, TheHeroBundleIsCachedAndRevalidated)
{
    SignInWithGoogle("pictures@example.com");
    // The cache sits inside the player folder that SetUp clears, so the first request finds
    // nothing stored.
    FileIO files((realm->Folder() / "player" / "data").string(), Platform::Async::MainThreadDispatcher::Instance());
    Repositories::ImagesRepository images(*client, *prefs, files, responses);
    auto const first = RunSync(images.GetHeroImagesAssetBundle());
    ASSERT_FALSE(first.empty());
    // The tag's key is built from the request path, so a tag belongs to one picture bundle.
    EXPECT_TRUE(prefs->HasKey("ETag_/img/heroes/cardsassetbundle-android"));
    auto const second = RunSync(images.GetHeroImagesAssetBundle());
    // The second call finds a stored tag and must return the same bytes, whichever way they were
    // obtained.
    EXPECT_EQ(second, first);
}

namespace {

// Signs the demo player in as the web view would (the sign-in form, then the code), and returns
// the token answer.
Models::OAuthResponse SignInAsDemo(Repositories::OAuthTokenRepository& tokens)
{
    // 48 random bytes become 64 base64url characters, within the 43 to 128 that PKCE allows for a
    // verifier.
    auto const verifier = Platform::Crypto::Base64UrlEncode(Platform::Crypto::RandomBytes(48));
    // The hash is taken over the verifier's text, not over the random bytes behind it; that is
    // what S256 requires.
    auto const challenge = Platform::Crypto::Base64UrlEncode(Platform::Crypto::Sha256(Platform::Crypto::AsBytes(verifier)));
    Platform::Net::HttpClient browser;
    auto const page = EnvironmentConst::OAuthApiBaseUrl() + "/connect/authorize?client_id=" + EnvironmentConst::OAuthClientId()
        + "&redirect_uri=" + Platform::Net::FormUrlEncode(EnvironmentConst::OAuthRedirectUrl())
        + "&response_type=code&scope=runeholm%20offline_access&code_challenge=" + challenge + "&code_challenge_method=S256";
    // The page first: its cookie and the form's anti-forgery field go back with the post.
    auto const form = RunSync(browser.GetAsync(page));
    auto const cookie = form.Headers.GetFirst("Set-Cookie").value_or("");
    auto const html = form.Content.ReadAsString();
    std::string const marker = "name=\"antiforgery\" value=\"";
    // The position just after the marker, where the field's value starts; the value runs up to the
    // next quote.
    auto const field = html.find(marker) + marker.size();
    EXPECT_NE(html.find(marker), std::string::npos) << html;
    Platform::Net::HttpRequestMessage post("POST", page);
    // Only the name=value part goes back to the server; attributes such as the path follow the
    // first semicolon and are not part of a Cookie header.
    post.Headers.Set("Cookie", cookie.substr(0, cookie.find(';')));
    post.Content = Platform::Net::HttpContent::FromForm(
        { { "username", "demo" }, { "password", "demo" }, { "antiforgery", html.substr(field, html.find('"', field) - field) } });
    // The code is read from the Location header, so this relies on the client returning the
    // redirect instead of following it.
    auto answer = RunSync(browser.SendAsync(std::move(post)));
    auto const location = answer.Headers.GetFirst("Location").value_or("");
    auto const start = location.find("?code=");
    EXPECT_NE(start, std::string::npos) << answer.StatusCode << " " << location;
    // Six is the length of "?code=". The code ends at the next ampersand; if there is none, the
    // length is larger than what remains and substr stops at the end of the text.
    auto const code = location.substr(start + 6, location.find('&', start) - start - 6);
    // The plain verifier is sent now, so the server can hash it and compare it with the challenge
    // from the first request.
    return RunSync(tokens.ConnectToken(code, verifier));
}

} // namespace

TEST_F(RealmRest, ARotatingRefreshSurvivesThirteenRequestsWithOneExpiredToken)
{
    Repositories::OAuthTokenRepository tokens(*client, responses);
    auto const signedIn = SignInAsDemo(tokens);
    // Both tokens are optional in the answer, and the refresh token is dereferenced several times
    // below.
    ASSERT_TRUE(signedIn.AccessToken && signedIn.RefreshToken);
    // An unusable access token beside a valid refresh token forces a renewal before the time can
    // be read.
    prefs->SetString(PlayerPrefsKey::AccessToken, "expired.token.value");
    prefs->SetString(PlayerPrefsKey::TokenProvider, "Velmira");
    prefs->SetString(PlayerPrefsKey::RefreshToken, *signedIn.RefreshToken);

    Repositories::ServerTimeRepository time(*client, responses);
    std::vector<Task<std::int64_t>> calls;
    for (int i = 0; i < 13; ++i)
        calls.push_back(time.GetTime());
    // All thirteen start from one stored refresh token. A token that has been rotated away is
    // refused, so separate renewals with the same one could not all succeed; the calls have to
    // share a renewal.
    EXPECT_EQ(RunSync(Platform::Async::WhenAll(std::move(calls))).size(), 13u);
    EXPECT_NE(prefs->GetString(PlayerPrefsKey::RefreshToken), *signedIn.RefreshToken) << "the realm rotated it once";
    EXPECT_TRUE(prefs->HasKey(PlayerPrefsKey::AccessToken)) << "still signed in";

    // The rotated-away token is now refused, and a renewal with it signs the player out.
    prefs->SetString(PlayerPrefsKey::AccessToken, "expired.token.value");
    // Puts back the token used at sign-in, which the renewal above has already replaced.
    prefs->SetString(PlayerPrefsKey::RefreshToken, *signedIn.RefreshToken);
    EXPECT_THROW(RunSync(time.GetTime()), Exceptions::VelmiraOAuthException);
    // After the refused renewal the access token is removed, which is how the preferences show
    // that nobody is signed in.
    EXPECT_FALSE(prefs->HasKey(PlayerPrefsKey::AccessToken));
}
