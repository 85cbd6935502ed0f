// SessionHandler: the bearer token, its three renewal paths and the local sign-out.
#include "api/SessionHandler.h"

#include "api/OAuthTokenRepository.h"
#include "api/exceptions/AppleQuickLoginException.h"
#include "api/exceptions/HttpStatusCodeException.h"
#include "api/exceptions/VelmiraOAuthException.h"
#include "core/Constants.h"
#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "core/JWTService.h"
#include "core/PlayerPrefsKey.h"
#include "core/SignInProvider.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/http/OperationCanceledException.h"
#include "platform/services/IAppleAuthManager.h"
#include "platform/services/IGoogleSignIn.h"

#include <coroutine>
#include <stdexcept>
#include <vector>

namespace Data {

using LoggerUtils::CustomLogger;
using Platform::Async::Task;
using Platform::Net::HttpRequestMessage;
using Platform::Net::HttpResponseMessage;

// What a renewal leaves for the request (and for the requests that waited on it): a token to
// present, no token (send without one), or a failure to raise instead of sending.
struct SessionHandler::Outcome {
    std::optional<std::string> token;
    std::exception_ptr failure;
};

struct SessionHandler::Renewal {
    std::string expiredToken;
    bool done = false;
    Outcome outcome;
    std::vector<RenewalWaiter*> waiters;
};

// co_await on a running renewal; a waiting request destroyed meanwhile takes itself off the list.
class SessionHandler::RenewalWaiter {
public:
    explicit RenewalWaiter(std::shared_ptr<Renewal> renewal)
        : _renewal(std::move(renewal))
    {
    }
    RenewalWaiter(RenewalWaiter const&) = delete;
    RenewalWaiter& operator=(RenewalWaiter const&) = delete;
    ~RenewalWaiter()
    {
        auto& waiters = _renewal->waiters;
        std::erase(waiters, this);
    }

    bool await_ready() const noexcept { return _renewal->done; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        _handle = handle;
        _renewal->waiters.push_back(this);
    }
    Outcome await_resume() const { return _renewal->outcome; }

    static void Finish(Renewal& renewal)
    {
        renewal.done = true;
        // One at a time from the live list: a resumed request may end another waiting one.
        while (!renewal.waiters.empty()) {
            auto* waiter = renewal.waiters.front();
            renewal.waiters.erase(renewal.waiters.begin());
            waiter->_handle.resume();
        }
    }

private:
    std::shared_ptr<Renewal> _renewal;
    std::coroutine_handle<> _handle;
};

namespace {

// Completes when Sign in with Apple calls back; the callbacks may outlive a destroyed request.
class AppleQuickLogin {
public:
    struct State {
        std::coroutine_handle<> handle;
        bool done = false;
        std::optional<Platform::Services::AppleIdCredential> credential;
        std::optional<Platform::Services::AppleError> error;
    };

    explicit AppleQuickLogin(Platform::Services::IAppleAuthManager& manager)
        : _manager(manager)
        , _state(std::make_shared<State>())
    {
    }
    AppleQuickLogin(AppleQuickLogin const&) = delete;
    AppleQuickLogin& operator=(AppleQuickLogin const&) = delete;
    ~AppleQuickLogin() { _state->handle = {}; }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        _state->handle = handle;
        std::weak_ptr<State> weak = _state;
        auto finish = [weak](auto&& fill) {
            auto state = weak.lock();
            if (!state || state->done)
                return;
            fill(*state);
            state->done = true;
            if (auto resume = std::exchange(state->handle, {}))
                resume.resume();
        };
        _manager.QuickLogin(
            {}, [finish](Platform::Services::AppleIdCredential const& credential) { finish([&](State& s) { s.credential = credential; }); },
            [finish](Platform::Services::AppleError const& error) { finish([&](State& s) { s.error = error; }); });
        // A manager that answered at once has resumed nothing (the handle was already taken).
        if (_state->done) {
            _state->handle = {};
            return false;
        }
        return true;
    }
    std::shared_ptr<State> await_resume() const { return _state; }

private:
    Platform::Services::IAppleAuthManager& _manager;
    std::shared_ptr<State> _state;
};

// The identity service refused the refresh token: an OAuth error answer (other than its own
// failure or overload) or a bare 400/401 from the token endpoint. Transport errors, time-outs,
// 5xx and unreadable answers are not refusals.
bool IsRefusal(std::exception_ptr const& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (Exceptions::VelmiraOAuthException const& error) {
        return error.Error() != "server_error" && error.Error() != "temporarily_unavailable";
    } catch (Exceptions::HttpStatusCodeException const& error) {
        return error.StatusCode() == 400 || error.StatusCode() == 401;
    } catch (...) {
        return false;
    }
}

std::string OriginOfApi()
{
    return Platform::Net::OriginOf(EnvironmentConst::ApiBaseUrl());
}

} // namespace

SessionHandler::SessionHandler(IPlayerPrefs& playerPrefs, Runeholm::Data::IHttpResponseHandler& responseHandler,
    Platform::Services::IAppleAuthManager* appleAuthManager, Platform::Services::IGoogleSignIn& googleSignIn,
    Platform::Engine::PlayerPrefs& enginePrefs, Platform::Async::MainThreadDispatcher& dispatcher)
    : _playerPrefs(playerPrefs)
    , _responseHandler(responseHandler)
    , _appleAuthManager(appleAuthManager)
    , _googleSignIn(googleSignIn)
    , _dispatcher(dispatcher)
    , _signOut(playerPrefs, enginePrefs, googleSignIn)
{
}

SessionHandler::~SessionHandler() = default;

bool SessionHandler::IsForGameServer(std::string const& uri) const
{
    auto const api = OriginOfApi();
    return !api.empty() && Platform::Net::OriginOf(uri) == api;
}

Task<HttpResponseMessage> SessionHandler::SendAsync(HttpRequestMessage request, Platform::Net::CancellationToken cancellationToken)
{
    if (IsForGameServer(request.RequestUri) && _playerPrefs.HasKey(PlayerPrefsKey::AccessToken)) {
        auto const token = _playerPrefs.GetString(PlayerPrefsKey::AccessToken);
        std::optional<std::string> bearer;
        if (!JWTService().IsJwtExpired(token)) {
            bearer = token;
        } else {
            CustomLogger::Log("JWT Expired: ");
            // The renewal runs in this handler's scope, not in the request's: a caller that gives
            // up leaves it to the others waiting on it.
            auto renewal = _renewal;
            if (!renewal || renewal->expiredToken != token) {
                renewal = std::make_shared<Renewal>();
                renewal->expiredToken = token;
                _renewal = renewal;
                _renewals.Spawn(RunRenewal(renewal, _playerPrefs.GetString(PlayerPrefsKey::TokenProvider)));
            }
            RenewalWaiter waiter(renewal);
            Outcome const outcome = co_await waiter;
            if (outcome.failure)
                std::rethrow_exception(outcome.failure);
            bearer = outcome.token;
        }
        if (bearer)
            request.Headers.Set("Authorization", "Bearer " + *bearer);
    }
    co_return co_await HttpClientHandler::SendAsync(std::move(request), std::move(cancellationToken));
}

Task<void> SessionHandler::RunRenewal(std::shared_ptr<Renewal> renewal, std::string provider)
{
    try {
        renewal->outcome = co_await Renew(std::move(provider));
    } catch (...) {
        renewal->outcome.failure = std::current_exception();
    }
    if (_renewal == renewal)
        _renewal.reset();
    RenewalWaiter::Finish(*renewal);
}

Task<SessionHandler::Outcome> SessionHandler::Renew(std::string provider)
{
    if (provider == SignInProvider::Apple)
        co_return co_await RenewWithApple();
    if (provider == SignInProvider::Google)
        co_return co_await RenewWithGoogle();
    if (provider == SignInProvider::Velmira)
        co_return co_await RenewWithVelmira();
    CustomLogger::Log("Unknown jwt provider: " + provider);
    co_return Outcome {};
}

Task<SessionHandler::Outcome> SessionHandler::RenewWithApple()
{
    if (!_appleAuthManager) {
        ClearPrefs();
        CustomLogger::Log("Apple authorization is not supported");
        co_return Outcome {};
    }
    AppleQuickLogin login(*_appleAuthManager);
    auto const result = co_await login;
    if (result->error) {
        ClearPrefs();
        throw Exceptions::AppleQuickLoginException(*result->error);
    }
    auto const& bytes = result->credential->IdentityToken;
    std::string token(bytes.begin(), bytes.end());
    _playerPrefs.SetString(PlayerPrefsKey::AccessToken, token);
    _playerPrefs.SetString(PlayerPrefsKey::TokenProvider, SignInProvider::Apple);
    Outcome renewed { std::move(token), nullptr };
    co_return renewed;
}

Task<SessionHandler::Outcome> SessionHandler::RenewWithGoogle()
{
    if (!_googleSignIn.Configuration())
        _googleSignIn.SetConfiguration({ Constants::GoogleWebClientId(), false, true, true });
    std::optional<Platform::Services::GoogleSignInUser> user;
    std::string failure;
    try {
        user = co_await _googleSignIn.SignInSilently();
    } catch (std::exception const& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!user) {
        CustomLogger::Log("Google silent sign-in failed: " + failure);
        ClearPrefs();
        co_return Outcome {};
    }
    CustomLogger::Log("Got new JWT from google");
    _playerPrefs.SetString(PlayerPrefsKey::AccessToken, user->IdToken);
    _playerPrefs.SetString(PlayerPrefsKey::TokenProvider, SignInProvider::Google);
    Outcome renewed { user->IdToken, nullptr };
    co_return renewed;
}

Task<SessionHandler::Outcome> SessionHandler::RenewWithVelmira()
{
    // A plain client of its own: the refresh must not come back through this handler.
    Platform::Net::HttpClient client;
    Repositories::OAuthTokenRepository repository(client, _responseHandler);
    auto const refreshToken = _playerPrefs.GetString(PlayerPrefsKey::RefreshToken);
    std::optional<Models::OAuthResponse> answer;
    std::exception_ptr failure;
    try {
        answer = co_await repository.RefreshAccessToken(refreshToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only a verdict of the identity service ends the session; not reaching it, or a failure
        // on its side, keeps the refresh token for the next request to try again.
        if (IsRefusal(failure))
            ClearPrefs();
        else
            CustomLogger::LogWarning("Token refresh failed, session kept");
        std::rethrow_exception(failure);
    }
    if (!answer->AccessToken)
        throw std::invalid_argument("Value cannot be null. (Parameter 'plainText')");
    CustomLogger::Log("Got new JWT from Velmira");
    _playerPrefs.SetString(PlayerPrefsKey::AccessToken, *answer->AccessToken);
    // The server may keep the refresh token it issued before; then the stored one stays valid.
    if (answer->RefreshToken)
        _playerPrefs.SetString(PlayerPrefsKey::RefreshToken, *answer->RefreshToken);
    _playerPrefs.SetString(PlayerPrefsKey::TokenProvider, SignInProvider::Velmira);
    Outcome renewed { *answer->AccessToken, nullptr };
    co_return renewed;
}

void SessionHandler::ClearPrefs()
{
    _signOut.SignOut();
}

} // namespace Data
