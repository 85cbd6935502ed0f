// The session handler: the bearer token, each renewal path and its failures, single-flight renewal.
#include "SessionFixture.h"
#include "api/exceptions/AppleQuickLoginException.h"
#include "api/exceptions/VelmiraOAuthException.h"
#include "api/repositories/ServerTimeRepository.h"
#include "core/Constants.h"
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"
#include "platform/async/TaskScope.h"
#include "platform/net/http/OperationCanceledException.h"

#include <coroutine>

using namespace Data;
using namespace std::chrono_literals;
using ApiTests::MakeJwt;
using Platform::Async::RunSync;
using Platform::Async::Task;

namespace {

struct Session : ApiTests::SessionFixture {
    SessionHandler session { prefs, responseHandler, nullptr, google, engineStore };
    Platform::Net::HttpClient client = HttpClientFactory(session).Create();
    Repositories::ServerTimeRepository time { client, responseHandler };

    std::string LastAuthorization() const { return game.Requests().back().Header("Authorization"); }
    bool LastHadAuthorization() const { return game.Requests().back().HasHeader("Authorization"); }
};

struct AppleSession : ApiTests::SessionFixture {
    SessionHandler session { prefs, responseHandler, &apple, google, engineStore };
    Platform::Net::HttpClient client = HttpClientFactory(session).Create();
    Repositories::ServerTimeRepository time { client, responseHandler };

    // Pumps the Apple manager as the main menu does each frame.
    std::int64_t GetTimePumpingApple()
    {
        std::optional<std::int64_t> result;
        std::exception_ptr failure;
        Platform::Async::TaskScope tasks;
        tasks.Spawn([](Repositories::ServerTimeRepository& t, std::optional<std::int64_t>& out, std::exception_ptr& error) -> Task<void> {
            try {
                out = co_await t.GetTime();
            } catch (...) {
                error = std::current_exception();
            }
        }(time, result, failure));
        auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
        while (!result && !failure) {
            apple.Update();
            dispatcher.WaitForWork(std::chrono::milliseconds(2));
            dispatcher.Drain();
        }
        if (failure)
            std::rethrow_exception(failure);
        return *result;
    }
};

} // namespace

TEST_F(Session, BeforeSignInRequestsGoOutWithoutAToken)
{
    ApiTests::LogCapture log;
    EXPECT_EQ(RunSync(time.GetTime()), 1700000000);
    EXPECT_FALSE(LastHadAuthorization());
    EXPECT_EQ(log.All().find("JWT"), std::string::npos);
}

TEST_F(Session, AValidTokenIsSentAsIsAndAnExpiringOneIsRenewedFirst)
{
    auto const valid = MakeJwt(10min);
    SignIn(valid, "Velmira");
    RunSync(time.GetTime());
    EXPECT_EQ(LastAuthorization(), "Bearer " + valid);
    EXPECT_EQ(refreshes, 0);

    SignIn(MakeJwt(5min), "Velmira");
    RunSync(time.GetTime());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::RefreshToken), "refresh-2");
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Velmira");
    EXPECT_EQ(identity.Requests().at(0).Body, "client_id=runeholm-mobile&grant_type=refresh_token&refresh_token=refresh-1");
    EXPECT_FALSE(identity.Requests().at(0).HasHeader("Authorization")) << "the refresh does not come back through the session";
}

TEST_F(Session, AFailedVelmiraRefreshSignsOutAndSendsNothing)
{
    refuseRefresh = true;
    SignIn(MakeJwt(-1h), "Velmira");
    EXPECT_THROW(RunSync(time.GetTime()), Exceptions::VelmiraOAuthException);
    EXPECT_TRUE(game.Requests().empty());
    EXPECT_TRUE(SignedOut());
    Platform::Engine::PlayerPrefs reread(folder / "prefs");
    EXPECT_EQ(reread.GetString(PlayerPrefsKey::TrainingVersion), "3") << "the sign-out is saved at once";
    EXPECT_FALSE(reread.HasKey(PlayerPrefsKey::LanguageId));
}

TEST_F(Session, ARefreshAnswerWithoutARefreshTokenKeepsTheStoredOne)
{
    nextRefresh.reset();
    SignIn(MakeJwt(-1h), "Velmira");
    RunSync(time.GetTime());
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::RefreshToken), "refresh-1");
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Velmira");
}

TEST_F(Session, AnExpiredTokenOfAnUnknownProviderGoesOutBareAndChangesNothing)
{
    for (std::string provider : { "", "Facebook", "velmira" }) {
        auto const expired = MakeJwt(-1h);
        SignIn(expired, provider);
        if (provider.empty())
            prefs.DeleteString(PlayerPrefsKey::TokenProvider);
        RunSync(time.GetTime());
        EXPECT_FALSE(LastHadAuthorization()) << provider;
        EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), expired);
        EXPECT_EQ(engineStore.GetString(PlayerPrefsKey::TrainingVersion), "3");
        EXPECT_TRUE(engineStore.HasKey(PlayerPrefsKey::LanguageId));
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Session, AnUnreadableTokenCountsAsExpired)
{
    SignIn("not-a-jwt", "Velmira");
    RunSync(time.GetTime());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
}

TEST_F(Session, GoogleRenewsSilentlyOrSignsOutAndSendsBare)
{
    google.silentToken = MakeJwt(1h, "google-user");
    SignIn(MakeJwt(-1h), "Google");
    RunSync(time.GetTime());
    EXPECT_EQ(LastAuthorization(), "Bearer " + *google.silentToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), *google.silentToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Google");
    ASSERT_TRUE(google.configuration.has_value());
    EXPECT_TRUE(google.configuration->RequestIdToken);
    EXPECT_TRUE(google.configuration->RequestEmail);
    EXPECT_FALSE(google.configuration->UseGameSignIn);
    EXPECT_EQ(google.configuration->WebClientId, Constants::GoogleWebClientId());

    google.silentToken.reset();
    SignIn(MakeJwt(-1h), "Google");
    RunSync(time.GetTime());
    EXPECT_FALSE(LastHadAuthorization());
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, AppleWithoutAManagerSignsOutAndSendsBare)
{
    SignIn(MakeJwt(-1h), "Apple");
    RunSync(time.GetTime());
    EXPECT_FALSE(LastHadAuthorization());
    EXPECT_TRUE(SignedOut());
}

TEST_F(AppleSession, AppleQuickLoginRenewsOrSignsOutAndRaises)
{
    apple.identityToken = MakeJwt(1h, "apple-user");
    SignIn(MakeJwt(-1h), "Apple");
    GetTimePumpingApple();
    EXPECT_EQ(game.Requests().back().Header("Authorization"), "Bearer " + *apple.identityToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Apple");

    apple.identityToken.reset();
    SignIn(MakeJwt(-1h), "Apple");
    try {
        GetTimePumpingApple();
        FAIL() << "a refused quick login raises";
    } catch (Exceptions::AppleQuickLoginException const& error) {
        EXPECT_EQ(error.AppleError().Code, 1000);
        EXPECT_NE(std::string(error.what()).find("Code=1000"), std::string::npos);
    }
    EXPECT_EQ(game.Requests().size(), 1u);
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, ThirteenRequestsWithOneExpiredTokenShareOneRenewal)
{
    SignIn(MakeJwt(-1h), "Velmira");
    std::vector<Task<std::int64_t>> calls;
    for (int i = 0; i < 13; ++i)
        calls.push_back(time.GetTime());
    auto results = RunSync(Platform::Async::WhenAll(std::move(calls)));
    EXPECT_EQ(results.size(), 13u);
    EXPECT_EQ(refreshes, 1);
    auto const requests = game.Requests();
    ASSERT_EQ(requests.size(), 13u);
    for (auto const& request : requests)
        EXPECT_EQ(request.Header("Authorization"), "Bearer " + nextAccess);
}

TEST_F(Session, RequestsWaitingOnAFailedRenewalFailLikeIt)
{
    refuseRefresh = true;
    SignIn(MakeJwt(-1h), "Velmira");
    std::vector<Task<std::int64_t>> calls;
    for (int i = 0; i < 3; ++i)
        calls.push_back(time.GetTime());
    EXPECT_THROW(RunSync(Platform::Async::WhenAll(std::move(calls))), Exceptions::VelmiraOAuthException);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(game.Requests().empty());
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, TheTokenNeverGoesToAnotherOrigin)
{
    TestSupport::ScriptedHttpServer elsewhere([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Text("ok"); });
    SignIn(MakeJwt(1h), "Velmira");
    RunSync(client.GetAsync(elsewhere.BaseUrl() + "/static/picture.png"));
    EXPECT_FALSE(elsewhere.Requests().back().HasHeader("Authorization"));

    SignIn(MakeJwt(-1h), "Velmira");
    RunSync(client.GetAsync(elsewhere.BaseUrl() + "/static/picture.png"));
    EXPECT_EQ(refreshes, 0) << "no renewal for a request the token is not for";
    RunSync(client.GetAsync(game.BaseUrl() + "/static/game/bundle"));
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
}

TEST(HttpClientFactory, NamesTheSystemLanguageForTheServer)
{
    using Platform::Engine::SystemLanguage;
    struct Case {
        SystemLanguage language;
        char const* code;
    };
    for (auto const& c : std::initializer_list<Case> { { SystemLanguage::Chinese, "zh-CHS" }, { SystemLanguage::ChineseSimplified, "zh-CHS" },
             { SystemLanguage::ChineseTraditional, "zh-CHT" }, { SystemLanguage::Russian, "ru-RU" }, { SystemLanguage::Other, "en-EN" } })
        EXPECT_EQ(HttpClientFactory::LanguageCode(c.language), c.code);
}

TEST_F(Session, TheSharedClientCarriesTheBaseAddressTimeOutAndLanguage)
{
    EXPECT_EQ(client.BaseAddress(), game.BaseUrl());
    EXPECT_DOUBLE_EQ(client.Timeout(), 60);
    RunSync(time.GetTime());
    EXPECT_EQ(game.Requests().back().Header("Accept-Language"), HttpClientFactory::GetSystemLanguageCode());
}

namespace {
// Starts at once and is destroyed by its owner, as a routine is when its object goes.
struct OwnedRoutine {
    struct promise_type {
        OwnedRoutine get_return_object() { return OwnedRoutine { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { }
    };
    explicit OwnedRoutine(std::coroutine_handle<promise_type> h) : handle(h) { }
    OwnedRoutine(OwnedRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) { }
    ~OwnedRoutine()
    {
        if (handle)
            handle.destroy();
    }
    std::coroutine_handle<promise_type> handle;
};
} // namespace

TEST_F(Session, RequestsWaitingOnAnAbandonedRenewalAreReleased)
{
    identity.SetScript([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Hang(); });
    SignIn(MakeJwt(-1h), "Velmira");
    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    std::optional<OwnedRoutine> leader;
    leader.emplace([](Repositories::ServerTimeRepository& t) -> OwnedRoutine { (void)co_await t.GetTime(); }(time));
    while (identity.Requests().empty())
        dispatcher.WaitForWork(std::chrono::milliseconds(5));

    std::string outcome;
    OwnedRoutine waiter = [](Repositories::ServerTimeRepository& t, std::string& out) -> OwnedRoutine {
        try {
            (void)co_await t.GetTime();
            out = "answered";
        } catch (Platform::Net::OperationCanceledException const&) {
            out = "canceled";
        } catch (...) {
            out = "other failure";
        }
    }(time, outcome);
    leader.reset(); // the caller of the request that runs the renewal gives up
    for (int frame = 0; outcome.empty() && frame < 1000; ++frame) {
        dispatcher.WaitForWork(std::chrono::milliseconds(5));
        dispatcher.Drain();
    }
    EXPECT_EQ(outcome, "canceled");
    EXPECT_TRUE(game.Requests().empty());
}
