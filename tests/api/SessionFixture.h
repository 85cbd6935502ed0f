// A signed-in (or not) client against a scripted game server and identity service, with the real
// secure store on a temporary preference file and scripted Google and Apple facades.
#pragma once

#include "ApiTestSupport.h"
#include "api/HttpClientFactory.h"
#include "api/SessionHandler.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "core/TempFolder.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/IAppleAuthManager.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/services/IGoogleSignIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace ApiTests {

// header.payload.signature with the given expiry; the client never checks the signature.
inline std::string MakeJwt(std::chrono::seconds fromNow, std::string const& subject = "player")
{
    // Whole seconds since the epoch. A negative offset gives a token that has already run out:
    // with the clock at 1700000000, -1h yields 1699996400 and 10min yields 1700000600.
    auto const exp
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch() + fromNow).count();
    auto part = [](std::string const& json) { return Platform::Crypto::Base64UrlEncode(Platform::Crypto::AsBytes(json)); };
    // Each part is base64url encoded on its own and the dots stay outside the encoding. The
    // subject is pasted into the JSON unescaped, so it must not hold a quote or a backslash.
    return part(R"({"alg":"HS256","typ":"JWT"})") + "." + part(R"({"sub":")" + subject + R"(","exp":)" + std::to_string(exp) + "}") + "."
        + part("signature");
}

struct ScriptedGoogle final : Platform::Services::IGoogleSignIn {
    std::optional<Platform::Services::GoogleSignInConfiguration> configuration;
    std::optional<std::string> silentToken; // none: the silent sign-in fails
    int silentCalls = 0;

    std::optional<Platform::Services::GoogleSignInConfiguration> const& Configuration() const override { return configuration; }
    void SetConfiguration(Platform::Services::GoogleSignInConfiguration value) override { configuration = std::move(value); }
    // The interactive sign-in shares the silent one's script, so both succeed or fail on
    // silentToken alone.
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignIn() override { return SignInSilently(); }
    // A coroutine, so the exception below belongs to the returned task and reaches whoever awaits
    // it, not the line that makes the call.
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignInSilently() override
    {
        ++silentCalls;
        if (!silentToken)
            throw Platform::Services::GoogleSignInException(Platform::Services::GoogleSignInStatusCode::InvalidAccount, "no account");
        co_return Platform::Services::GoogleSignInUser { "g-1", "p@example.com", "P", *silentToken };
    }
    void SignOut() override { }
    void Disconnect() override { }
};

// Answers on Update(), as the platform's manager does.
struct ScriptedApple final : Platform::Services::IAppleAuthManager {
    std::optional<std::string> identityToken; // none: the quick login is refused
    std::vector<std::function<void()>> pending;

    void QuickLogin(Platform::Services::AppleAuthQuickLoginArgs, SuccessCallback onSuccess, ErrorCallback onError) override
    {
        // Nothing is answered here. The closure reads identityToken only when Update() runs it, so
        // a test may still change the token between the login call and the answer.
        pending.push_back([this, onSuccess, onError] {
            if (identityToken)
                onSuccess({ "u", std::vector<std::uint8_t>(identityToken->begin(), identityToken->end()), {}, {}, {} });
            else
                onError({ 1000, "com.apple.AuthenticationServices.AuthorizationError", "The operation couldn't be completed." });
        });
    }
    // Neither callback is ever run, so a caller that waits on this login would not get an answer.
    void LoginWithAppleId(Platform::Services::AppleAuthLoginArgs, SuccessCallback, ErrorCallback) override { }
    void Update() override
    {
        // The list is moved out before the calls run, because a callback may ask for another quick
        // login and push into pending while the loop is walking it. That new call then waits for
        // the next Update().
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls)
            call();
    }
};

// Member order matters: the engine store opens a file in the folder and the secure store writes
// through the engine store. Destruction runs backwards, so the folder goes last.
struct SessionFixture : ::testing::Test {
    TempFolder folder;
    Platform::Engine::PlayerPrefs engineStore { folder / "prefs" };
    Data::SecurePlayerPrefs prefs { engineStore, "test pass phrase" };
    RecordingResponseHandler responseHandler;
    ScriptedGoogle google;
    ScriptedApple apple;
    TestSupport::ScriptedHttpServer game;
    TestSupport::ScriptedHttpServer identity;
    // Atomic because the identity script counts on the server's side while the test thread reads
    // the value.
    std::atomic<int> refreshes { 0 };
    // The subject differs from MakeJwt's default, so a renewed token can't equal a test's own
    // token even when both expire in the same second.
    std::string nextAccess = MakeJwt(std::chrono::hours(1), "renewed");
    std::optional<std::string> nextRefresh = "refresh-2";
    bool refuseRefresh = false;

    SessionFixture()
    {
        // A base constructor runs before the members of a derived fixture are built, so the client
        // they create already finds these addresses.
        UseServers(game.BaseUrl(), identity.BaseUrl() + "/identity");
        game.SetScript([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Json(R"({"data":1700000000,"error":null})"); });
        identity.SetScript([this](auto const&) {
            // Counted before the refusal is decided, so a refused refresh counts as well.
            ++refreshes;
            if (refuseRefresh)
                return TestSupport::ScriptedHttpServer::Reply::Json(R"({"error":"invalid_grant"})", 400);
            std::string body = R"({"access_token":")" + nextAccess + R"(","expires_in":3600)";
            if (nextRefresh)
                body += R"(,"refresh_token":")" + *nextRefresh + "\"";
            return TestSupport::ScriptedHttpServer::Reply::Json(body + "}");
        });
        // One setting that a sign-out must keep and one that it must remove; SignedOut() checks
        // both.
        engineStore.SetString(Data::PlayerPrefsKey::TrainingVersion, "3");
        engineStore.SetInt(Data::PlayerPrefsKey::LanguageId, 1);
    }

    // Writes the three session keys only and does not save. LanguageId is not put back, so a test
    // that signs in again after a sign-out has to set it before checking for it.
    void SignIn(std::string token, std::string provider, std::string refresh = "refresh-1")
    {
        prefs.SetString(Data::PlayerPrefsKey::AccessToken, token);
        prefs.SetString(Data::PlayerPrefsKey::TokenProvider, provider);
        prefs.SetString(Data::PlayerPrefsKey::RefreshToken, refresh);
    }

    // The store holds nothing but the onboarding version.
    bool SignedOut()
    {
        return !prefs.HasKey(Data::PlayerPrefsKey::AccessToken) && !prefs.HasKey(Data::PlayerPrefsKey::RefreshToken)
            && !prefs.HasKey(Data::PlayerPrefsKey::TokenProvider) && !engineStore.HasKey(Data::PlayerPrefsKey::LanguageId)
            && engineStore.GetString(Data::PlayerPrefsKey::TrainingVersion) == "3";
    }
};

} // namespace ApiTests
