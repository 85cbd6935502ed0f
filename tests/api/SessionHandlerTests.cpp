// The session handler: the bearer token, each renewal path and its failures, single-flight renewal.
#include "SessionFixture.h"
#include "api/exceptions/AppleQuickLoginException.h"
#include "api/exceptions/HttpStatusCodeException.h"
#include "api/exceptions/JsonSerializationException.h"
#include "api/exceptions/VelmiraOAuthException.h"
#include "api/repositories/ServerTimeRepository.h"
#include "core/Constants.h"
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"
#include "platform/net/http/HttpRequestException.h"
#include "platform/net/http/OperationCanceledException.h"

#include "platform/async/TaskScope.h"
#include "support/Pump.h"

#include <condition_variable>
#include <functional>
#include <mutex>

using namespace Data;
using namespace std::chrono_literals;
using ApiTests::MakeJwt;
using Platform::Async::RunSync;
using Platform::Async::Task;

namespace {

// No Apple manager is given here. The handler is declared before the client and the repository
// because each is built from the one before it, and they are torn down in reverse.
struct Session : ApiTests::SessionFixture {
    SessionHandler session { prefs, responseHandler, nullptr, google, engineStore, Platform::Async::MainThreadDispatcher::Instance() };
    Platform::Net::HttpClient client = HttpClientFactory(session).Create();
    Repositories::ServerTimeRepository time { client, responseHandler };

    // Reads the newest recorded request, so at least one must have reached the game server before
    // this is called.
    std::string LastAuthorization() const { return game.Requests().back().Header("Authorization"); }
    bool LastHadAuthorization() const { return game.Requests().back().HasHeader("Authorization"); }
};

struct AppleSession : ApiTests::SessionFixture {
    SessionHandler session { prefs, responseHandler, &apple, google, engineStore, Platform::Async::MainThreadDispatcher::Instance() };
    Platform::Net::HttpClient client = HttpClientFactory(session).Create();
    Repositories::ServerTimeRepository time { client, responseHandler };

    // Pumps the Apple manager as the main menu does each frame.
    std::int64_t GetTimePumpingApple()
    {
        // RunSync would not do here: the scripted manager answers only inside Update(), which
        // somebody has to keep calling while the request waits.
        std::optional<std::int64_t> result;
        std::exception_ptr failure;
        Platform::Async::TaskScope tasks;
        // The lambda takes references as parameters instead of capturing them. The closure is a
        // temporary that is gone after this statement, while parameters are kept in the
        // coroutine's frame for as long as it runs.
        tasks.Spawn([](Repositories::ServerTimeRepository& t, std::optional<std::int64_t>& out, std::exception_ptr& error) -> Task<void> {
            try {
                out = co_await t.GetTime();
            } catch (...) {
                error = std::current_exception();
            }
        }(time, result, failure));
        auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
        // Either slot being filled ends the loop. The wait is capped at 2 ms so that Update() is
        // called again even when nothing has been posted, and Drain() then runs the queued
        // continuations on this thread.
        while (!result && !failure) {
            apple.Update();
            dispatcher.WaitForWork(std::chrono::milliseconds(2));
            dispatcher.Drain();
        }
        // The failure is carried out of the coroutine and raised again here, so tests can catch it
        // by its own type.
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
    // Having no token is a normal state before sign-in, so the log must not mention a JWT at all.
    EXPECT_EQ(log.All().find("JWT"), std::string::npos);
}

// The two lifetimes stand on either side of the renewal margin: a token with ten minutes left is
// sent untouched, while one with five minutes left is replaced although it has not run out yet.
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
    // The request that set off the renewal already carries the new token; it does not go out with
    // the old one first.
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), nextAccess);
    // The refresh token is replaced together with the access token, since the answer carried a new
    // one.
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::RefreshToken), "refresh-2");
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Velmira");
    // The whole form body is compared, so the field order counts too. The refresh-1 at its end is
    // the default that SignIn stored.
    EXPECT_EQ(identity.Requests().at(0).Body, "client_id=runeholm-mobile&grant_type=refresh_token&refresh_token=refresh-1");
    EXPECT_FALSE(identity.Requests().at(0).HasHeader("Authorization")) << "the refresh does not come back through the session";
}

TEST_F(Session, AFailedVelmiraRefreshSignsOutAndSendsNothing)
{
    refuseRefresh = true;
    SignIn(MakeJwt(-1h), "Velmira");
    EXPECT_THROW(RunSync(time.GetTime()), Exceptions::VelmiraOAuthException);
    // The request that needed the token is dropped, not sent without one as happens when a Google
    // renewal fails.
    EXPECT_TRUE(game.Requests().empty());
    EXPECT_TRUE(SignedOut());
    // A second store opened on the same file sees what is on disk, whereas engineStore would also
    // show changes that had not been saved.
    Platform::Engine::PlayerPrefs reread(folder / "prefs");
    EXPECT_EQ(reread.GetString(PlayerPrefsKey::TrainingVersion), "3") << "the sign-out is saved at once";
    EXPECT_FALSE(reread.HasKey(PlayerPrefsKey::LanguageId));
}

// Only the identity service's refusal ends the session. Not reaching it, or an answer that is no
// verdict (a server failure, an unreadable body), keeps every stored token: the request fails with
// that error and the next one tries the refresh again.
TEST_F(Session, OnlyTheIdentityServicesRefusalSignsOut)
{
    using Reply = TestSupport::ScriptedHttpServer::Reply;
    // Builds a check for one status code. An exception_ptr can't be inspected directly, so it is
    // thrown again and sorted by the catch clauses; any other type counts as a mismatch.
    auto isStatus = [](int status) {
        return [status](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (Exceptions::HttpStatusCodeException const& error) {
                return error.StatusCode() == status;
            } catch (...) {
                return false;
            }
        };
    };
    // The sample is there for its type alone, which decltype puts into the catch clause. Its
    // constructor arguments below play no part in the comparison.
    auto is = [](auto sample) {
        return [](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (decltype(sample) const&) {
                return true;
            } catch (...) {
                return false;
            }
        };
    };
    auto const oauth = is(Exceptions::VelmiraOAuthException("", ""));
    auto const transport = is(Platform::Net::HttpRequestException("", "", ""));
    auto const unreadable = is(Exceptions::JsonSerializationException(nullptr));
    // The exception type does not settle the outcome. A bare 400 raises a plain status error and
    // still signs out, while temporarily_unavailable on 503 raises the OAuth error and keeps the
    // session. In these rows the 400 and 401 answers are the ones that end it.
    struct {
        char const* name;
        std::optional<Reply> reply; // none: nothing listens at the identity address
        bool signsOut;
        std::function<bool(std::exception_ptr)> raises;
    } const cases[] = {
        { "invalid_grant", Reply::Json(R"({"error":"invalid_grant"})", 400), true, oauth },
        { "invalid_client on 401", Reply::Json(R"({"error":"invalid_client"})", 401), true, oauth },
        { "bare 400", Reply::Text("bad request", 400), true, isStatus(400) },
        { "bare 401", Reply::Text("unauthorized", 401), true, isStatus(401) },
        { "500", Reply::Text("down", 500), false, isStatus(500) },
        { "502 from a proxy", Reply::Text("<html>bad gateway</html>", 502, "text/html"), false, isStatus(502) },
        { "temporarily_unavailable", Reply::Json(R"({"error":"temporarily_unavailable"})", 503), false, oauth },
        { "server_error", Reply::Json(R"({"error":"server_error"})", 500), false, oauth },
        { "unreadable 200", Reply::Text("<html>portal</html>", 200, "text/html"), false, unreadable },
        { "connection dropped", Reply::Close(), false, transport },
        { "connection refused", std::nullopt, false, transport },
    };
    // One handler serves every row, so the loop also shows that a failed renewal is not
    // remembered: the next row asks again and gets its own error.
    for (auto const& c : cases) {
        ApiTests::UseServers(game.BaseUrl(), c.reply ? identity.BaseUrl() + "/identity" : "http://127.0.0.1:9/identity");
        if (c.reply)
            identity.SetScript([reply = *c.reply](auto const&) { return reply; });
        // A row that signed out has removed this key, and SignIn does not restore it.
        engineStore.SetInt(PlayerPrefsKey::LanguageId, 1);
        auto const expired = MakeJwt(-1h);
        SignIn(expired, "Velmira");
        // Puts the signed-in state on disk before the request. The reread at the end of the loop
        // could otherwise miss the key merely because it had never been saved.
        engineStore.Save();
        std::exception_ptr failure;
        try {
            RunSync(time.GetTime());
        } catch (...) {
            failure = std::current_exception();
        }
        // Has to stop the test here: the check below rethrows the pointer, and rethrowing a null
        // exception_ptr is undefined.
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(c.raises(failure)) << c.name;
        // The server's record is not cleared between rows, so this holds for all rows so far and
        // not just for the current one.
        EXPECT_TRUE(game.Requests().empty()) << c.name;
        if (c.signsOut) {
            EXPECT_TRUE(SignedOut()) << c.name;
            continue;
        }
        // The expired token itself must still be there, since it is what makes the next request
        // try the refresh again.
        EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), expired) << c.name;
        EXPECT_EQ(prefs.GetString(PlayerPrefsKey::RefreshToken), "refresh-1") << c.name;
        EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Velmira") << c.name;
        EXPECT_TRUE(engineStore.HasKey(PlayerPrefsKey::LanguageId)) << c.name;
        Platform::Engine::PlayerPrefs reread(folder / "prefs");
        EXPECT_TRUE(reread.HasKey(PlayerPrefsKey::LanguageId)) << c.name << ": nothing was signed out on disk either";
    }
}

// A deployment that names only the game server finds the identity service under its "/identity".
TEST_F(Session, WithOnlyTheGameServerConfiguredTheRefreshGoesToItsIdentityPath)
{
    // The addresses change after the fixture has built its handler, so the identity address must
    // not be fixed at construction.
    ApiTests::UseServers(game.BaseUrl(), "");
    // One server plays both parts and tells them apart by path. This token answer has no
    // expires_in, and the renewal has to work without it.
    game.SetScript([this](TestSupport::ScriptedHttpServer::Request const& request) {
        if (request.Target == "/identity/connect/token")
            return TestSupport::ScriptedHttpServer::Reply::Json(R"({"access_token":")" + nextAccess + R"(","refresh_token":"refresh-2"})");
        return TestSupport::ScriptedHttpServer::Reply::Json(R"({"data":1700000000,"error":null})");
    });
    SignIn(MakeJwt(-1h), "Velmira");
    EXPECT_EQ(RunSync(time.GetTime()), 1700000000);
    // The token request reaches this server first and the time request second, so the newest
    // record is the one that must carry the renewed token.
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::RefreshToken), "refresh-2");
    EXPECT_EQ(identity.Requests().size(), 0u);
}

TEST_F(Session, ARefreshAnswerWithoutARefreshTokenKeepsTheStoredOne)
{
    // Leaves the field out of the answer altogether. Overwriting the stored refresh token with
    // nothing would make the next renewal impossible.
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
    // The lower-case entry shows that provider names are matched exactly: velmira is not Velmira
    // and gets no renewal.
    for (std::string provider : { "", "Facebook", "velmira" }) {
        auto const expired = MakeJwt(-1h);
        SignIn(expired, provider);
        // This row is about a provider key that is absent, so the one SignIn has just written is
        // taken out again.
        if (provider.empty())
            prefs.DeleteString(PlayerPrefsKey::TokenProvider);
        RunSync(time.GetTime());
        EXPECT_FALSE(LastHadAuthorization()) << provider;
        // Unlike a failed Google or Apple renewal, an unknown provider does not sign the player
        // out; the expired token stays where it was.
        EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), expired);
        EXPECT_EQ(engineStore.GetString(PlayerPrefsKey::TrainingVersion), "3");
        EXPECT_TRUE(engineStore.HasKey(PlayerPrefsKey::LanguageId));
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Session, AnUnreadableTokenCountsAsExpired)
{
    // Text that does not parse as a token has no expiry to read. It takes the same path as an
    // expired one, which gives the player a working session and not an error.
    SignIn("not-a-jwt", "Velmira");
    RunSync(time.GetTime());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
}

TEST_F(Session, GoogleRenewsSilentlyOrSignsOutAndSendsBare)
{
    // The ID token from the silent sign-in becomes the bearer token itself and is stored as the
    // access token.
    google.silentToken = MakeJwt(1h, "google-user");
    SignIn(MakeJwt(-1h), "Google");
    RunSync(time.GetTime());
    EXPECT_EQ(LastAuthorization(), "Bearer " + *google.silentToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), *google.silentToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Google");
    // The handler has to configure the facade itself, as the fixture leaves the configuration
    // unset. Reading its fields is valid only once this check has passed.
    ASSERT_TRUE(google.configuration.has_value());
    EXPECT_TRUE(google.configuration->RequestIdToken);
    EXPECT_TRUE(google.configuration->RequestEmail);
    EXPECT_FALSE(google.configuration->UseGameSignIn);
    EXPECT_EQ(google.configuration->WebClientId, Constants::GoogleWebClientId());

    // With no token the facade throws. The handler must absorb that: RunSync returns normally, the
    // session is cleared and the request still goes out, only without the header.
    google.silentToken.reset();
    SignIn(MakeJwt(-1h), "Google");
    RunSync(time.GetTime());
    EXPECT_FALSE(LastHadAuthorization());
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, AppleWithoutAManagerSignsOutAndSendsBare)
{
    // The manager pointer is null in this fixture, so the handler has to test it before use and
    // treat the renewal as failed.
    SignIn(MakeJwt(-1h), "Apple");
    RunSync(time.GetTime());
    EXPECT_FALSE(LastHadAuthorization());
    EXPECT_TRUE(SignedOut());
}

TEST_F(AppleSession, AppleQuickLoginRenewsOrSignsOutAndRaises)
{
    // The manager hands the token over as bytes; the header check below shows that they come back
    // as the same text.
    apple.identityToken = MakeJwt(1h, "apple-user");
    SignIn(MakeJwt(-1h), "Apple");
    GetTimePumpingApple();
    EXPECT_EQ(game.Requests().back().Header("Authorization"), "Bearer " + *apple.identityToken);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Apple");

    // From here the quick login is refused. In contrast to a failed Google renewal, the request
    // raises the error and is not sent.
    apple.identityToken.reset();
    SignIn(MakeJwt(-1h), "Apple");
    try {
        GetTimePumpingApple();
        FAIL() << "a refused quick login raises";
    } catch (Exceptions::AppleQuickLoginException const& error) {
        // The code set by the scripted manager has to survive both in the error object and in the
        // message text.
        EXPECT_EQ(error.AppleError().Code, 1000);
        EXPECT_NE(std::string(error.what()).find("Code=1000"), std::string::npos);
    }
    // The single request is the one from the successful first half, so the refused half added
    // none.
    EXPECT_EQ(game.Requests().size(), 1u);
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, ThirteenRequestsWithOneExpiredTokenShareOneRenewal)
{
    SignIn(MakeJwt(-1h), "Velmira");
    // The calls are gathered first and awaited together, so that they overlap. Awaited one by one,
    // the later ones would find the renewed token in the store and prove nothing about sharing.
    std::vector<Task<std::int64_t>> calls;
    for (int i = 0; i < 13; ++i)
        calls.push_back(time.GetTime());
    auto results = RunSync(Platform::Async::WhenAll(std::move(calls)));
    EXPECT_EQ(results.size(), 13u);
    // The first request to find the token expired starts the renewal and the other twelve wait for
    // its result. A second grant would be asked with refresh-1 after it had been replaced.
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
    // A waiting request takes over the failure and does not try again; three separate attempts
    // would make this 3.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(game.Requests().empty());
    EXPECT_TRUE(SignedOut());
}

TEST_F(Session, TheTokenNeverGoesToAnotherOrigin)
{
    // An origin includes the port, so a second local server counts as a different one.
    TestSupport::ScriptedHttpServer elsewhere([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Text("ok"); });
    SignIn(MakeJwt(1h), "Velmira");
    RunSync(client.GetAsync(elsewhere.BaseUrl() + "/static/picture.png"));
    EXPECT_FALSE(elsewhere.Requests().back().HasHeader("Authorization"));

    // The same call with an expired token. The target has to be checked before the expiry, or a
    // picture download would trigger a renewal.
    SignIn(MakeJwt(-1h), "Velmira");
    RunSync(client.GetAsync(elsewhere.BaseUrl() + "/static/picture.png"));
    EXPECT_EQ(refreshes, 0) << "no renewal for a request the token is not for";
    // An absolute address on the game server's own origin does get the token. This is also where
    // the renewal happens that the previous call did not need.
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
    // Chinese without a script is treated as simplified, and a language without a code of its own
    // falls back to en-EN.
    for (auto const& c :
        std::initializer_list<Case> { { SystemLanguage::Chinese, "zh-CHS" }, { SystemLanguage::ChineseSimplified, "zh-CHS" },
            { SystemLanguage::ChineseTraditional, "zh-CHT" }, { SystemLanguage::Russian, "ru-RU" }, { SystemLanguage::Other, "en-EN" } })
        EXPECT_EQ(HttpClientFactory::LanguageCode(c.language), c.code);
}

TEST_F(Session, TheSharedClientCarriesTheBaseAddressTimeOutAndLanguage)
{
    EXPECT_EQ(client.BaseAddress(), game.BaseUrl());
    // In seconds.
    EXPECT_DOUBLE_EQ(client.Timeout(), 60);
    RunSync(time.GetTime());
    // Compared with the factory's own answer, not a fixed code, so the test passes whatever
    // language the machine is set to.
    EXPECT_EQ(game.Requests().back().Header("Accept-Language"), HttpClientFactory::GetSystemLanguageCode());
}

// The request that started a renewal belongs to a caller that gives up (its scope ends) while the
// identity service is still answering: the renewal is the handler's, so another request waiting on
// it still gets the renewed token, and the grant is asked for once.
TEST_F(Session, ARenewalOutlivesTheCallerThatStartedIt)
{
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    identity.SetScript([&](auto const&) {
        // Counted before the script blocks, which is how the test learns that the grant has
        // arrived and is being held.
        ++refreshes;
        std::unique_lock lock(gate);
        // The predicate covers a gate opened before the wait began as well as a spurious wake-up.
        opened.wait(lock, [&] { return open; });
        std::string const body = R"({"access_token":")" + nextAccess + R"(","expires_in":3600,"refresh_token":"refresh-2"})";
        return TestSupport::ScriptedHttpServer::Reply::Json(body);
    });
    auto release = [&] {
        {
            // The flag changes under the lock, so the script can't check it and then miss the
            // notification.
            std::lock_guard lock(gate);
            open = true;
        }
        opened.notify_all();
    };
    // A failed ASSERT returns from the test early, and the script would then stay blocked with the
    // identity server still waiting for it. Releasing a second time on the normal path only sets
    // the flag again.
    struct ReleaseOnExit {
        std::function<void()> release;
        ~ReleaseOnExit() { release(); }
    } releaseOnExit { release };

    SignIn(MakeJwt(-1h), "Velmira");
    bool leaderResumed = false;
    // Optional so that this scope can be ended in the middle of the test, apart from the one that
    // stays.
    std::optional<Platform::Async::TaskScope> leader;
    leader.emplace();
    leader->Spawn([](Repositories::ServerTimeRepository& t, bool& resumed) -> Task<void> {
        (void)co_await t.GetTime();
        resumed = true;
    }(time, leaderResumed));
    // The grant must already be held at the server before the second caller starts, so that the
    // first caller is certain to be the one that started it.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return refreshes == 1; }));

    std::string outcome;
    Platform::Async::TaskScope other;
    other.Spawn([](Repositories::ServerTimeRepository& t, std::string& out) -> Task<void> {
        try {
            (void)co_await t.GetTime();
            out = "answered";
        } catch (std::exception const& error) {
            out = error.what();
        }
    }(time, outcome));
    leader.reset(); // the caller of the request that started the renewal gives up
    // Only now may the answer come. Released before the leader's scope ended, it could have
    // resumed the leader.
    release();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, "answered");
    EXPECT_FALSE(leaderResumed);
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(game.Requests().size(), 1u) << "only the request still wanted goes out";
    EXPECT_EQ(LastAuthorization(), "Bearer " + nextAccess);
}

// A handler that ends with its renewal under way takes the renewal along; the requests waiting on
// it end with their own scopes and nothing is resumed afterwards.
using SessionEnding = ApiTests::SessionFixture;

// The handler is built inside the test because it has to end before the test does; a handler in
// the fixture would live until teardown.
TEST_F(SessionEnding, AHandlerEndedMidRenewalResumesNothing)
{
    // The answer never comes, so the renewal is certain to be under way when the handler is
    // destroyed.
    identity.SetScript([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Hang(); });
    SignIn(MakeJwt(-1h), "Velmira");
    bool resumed = false;
    // Declared outside the block so that the waiting task outlives the handler, the client and the
    // repository.
    Platform::Async::TaskScope tasks;
    {
        SessionHandler handler { prefs, responseHandler, nullptr, google, engineStore, Platform::Async::MainThreadDispatcher::Instance() };
        auto client = HttpClientFactory(handler).Create();
        Repositories::ServerTimeRepository repository { client, responseHandler };
        tasks.Spawn([](Repositories::ServerTimeRepository& t, bool& out) -> Task<void> {
            try {
                (void)co_await t.GetTime();
            } catch (...) {
            }
            // Set after success and failure alike, so any resumption at all would show.
            out = true;
        }(repository, resumed));
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !identity.Requests().empty(); }));
        EXPECT_EQ(tasks.Pending(), 1u);
    }
    // Ends the request that was still waiting, after the handler has already gone.
    tasks.Cancel();
    EXPECT_EQ(tasks.Pending(), 0u);
    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    // Runs whatever is still queued, so that a late resumption would happen here and be caught by
    // the check below.
    while (dispatcher.HasWork())
        dispatcher.Drain();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(game.Requests().empty());
}
